#include "components/EvCheck.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

// Ascending weights taken mod 11 and then mod 10: a remainder of 10 becomes
// the digit 0, which gives the digits of the usual descending-weight rule.
std::array<int, 2> digitosVerificadoresCpf(const int (&d)[9])
{
    int soma = 0;
    for (int i = 0; i < 9; ++i)
        soma += d[i] * (i + 1);
    const int primeiro = soma % 11 % 10;
    soma = 9 * primeiro;
    for (int i = 1; i < 9; ++i)
        soma += d[i] * i;
    return {primeiro, soma % 11 % 10};
}

std::array<int, 2> digitosVerificadoresCnpj(const int (&d)[12])
{
    static constexpr int peso1[12] = {6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    static constexpr int peso2[13] = {5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += d[i] * peso1[i];
    const int primeiro = soma % 11 % 10;
    soma = primeiro * peso2[12];
    for (int i = 0; i < 12; ++i)
        soma += d[i] * peso2[i];
    return {primeiro, soma % 11 % 10};
}

bool TEvCheckCPF::confere(const int *d) const
{
    int base[9];
    std::copy(d, d + 9, base);
    const auto dv = digitosVerificadoresCpf(base);
    return dv[0] == d[9] && dv[1] == d[10];
}

bool TEvCheckCNPJ::confere(const int *d) const
{
    int base[12];
    std::copy(d, d + 12, base);
    const auto dv = digitosVerificadoresCnpj(base);
    return dv[0] == d[12] && dv[1] == d[13];
}

bool TEvCheckDocumento::EhTudoIgual(const QString &digits)
{
    for (const QChar c : digits)
        if (c != digits.front())
            return false;
    return true;
}

bool TEvCheckDocumento::IsValid(const QString &text) const
{
    QString digitos;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos.append(c);
        else if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char('.') && c != QLatin1Char('/') &&
                 c != QLatin1Char('_'))
            return false;
    }
    if (digitos.isEmpty())
        return true;
    if (digitos.size() != digitos_ || EhTudoIgual(digitos))
        return false;
    int d[14];
    for (int i = 0; i < digitos_; ++i)
        d[i] = digitos[i].unicode() - '0';
    return confere(d);
}

void TEvCheckDocumento::setNumero(const QString &n)
{
    if (n == numero_)
        return;
    numero_ = n;
    valid_ = IsValid(n);
}

void TEvCheckDocumento::setAssociate(QLineEdit *edit)
{
    if (edit == associate_)
        return;
    if (associate_)
        associate_->removeEventFilter(this);
    associate_ = edit;
    if (associate_)
        associate_->installEventFilter(this);
}

bool TEvCheckDocumento::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == associate_ && event->type() == QEvent::FocusOut) {
        // Only a move to another control of the window: a message box or a
        // menu taking the focus is no exit.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !IsValid(associate_->text())) {
            if (OnError)
                OnError(associate_);
            else
                QApplication::beep();
            if (associate_) {
                associate_->selectAll();
                associate_->setFocus();
            }
            // The exit is not delivered: neither the handlers hung on the
            // edit before it was attached nor the edit's own (which would
            // drop the selection and announce the end of the editing) run
            // for an invalid number.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
