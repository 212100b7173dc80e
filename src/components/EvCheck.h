#pragma once
// The taxpayer number checks the register forms call: the person number
// (CPF, 11 digits) and the company number (CNPJ, 14 digits), judged by their
// two check digits. The data module holds one of each; the entity register
// has its own person check.
//
// The check-digit arithmetic is shared with the utilities' `cpf` and `cgc`,
// which read their input by rules of their own.
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

#include <QLineEdit>

// The two check digits of a person number from its first nine digits, and
// of a company number from its first twelve (each digit 0 to 9).
std::array<int, 2> digitosVerificadoresCpf(const int (&d)[9]);
std::array<int, 2> digitosVerificadoresCnpj(const int (&d)[12]);

// What the two checks have in common: the input rules, the stored number
// and the guard of an associated edit.
class TEvCheckDocumento : public QObject {
    Q_OBJECT
public:
    // Whether `text` is an acceptable number: only digits, blanks and
    // ". / - _" allowed; no digit at all counts as valid (an empty field, or
    // a mask's literals alone); otherwise exactly the number's digit count,
    // not all of them equal, and the check digits right.
    bool IsValid(const QString &text) const;
    // Every character equals the first one (true for 0 or 1 characters).
    static bool EhTudoIgual(const QString &digits);

    // Valid answers IsValid of the stored number; assigning it only
    // recomputes it, so the program cannot force the flag.
    bool Valid() const { return valid_; }
    void setValid(bool) { valid_ = IsValid(numero_); }

    // Guards the exit of `edit`: leaving it with an invalid number calls
    // OnError (a beep without one), selects the whole text and keeps the
    // focus, and the edit's own exit handling (and every exit handler hung
    // on it before) does not run. nullptr detaches; a destroyed edit is
    // simply forgotten.
    QLineEdit *Associate() const { return associate_; }
    void setAssociate(QLineEdit *edit);
    std::function<void(QObject *sender)> OnError;

protected:
    TEvCheckDocumento(int digitos, QObject *parent) : QObject(parent), digitos_(digitos) {}
    const QString &numero() const { return numero_; }
    void setNumero(const QString &n);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The check digits of `d` (digitos_ of them) are right.
    virtual bool confere(const int *d) const = 0;
    int digitos_;
    QString numero_;
    bool valid_ = false;
    QPointer<QLineEdit> associate_;
};

class TEvCheckCPF : public TEvCheckDocumento {
    Q_OBJECT
public:
    explicit TEvCheckCPF(QObject *parent = nullptr) : TEvCheckDocumento(11, parent) {}
    QString CPF() const { return numero(); }
    void setCPF(const QString &cpf) { setNumero(cpf); }

private:
    bool confere(const int *d) const override;
};

class TEvCheckCNPJ : public TEvCheckDocumento {
    Q_OBJECT
public:
    explicit TEvCheckCNPJ(QObject *parent = nullptr) : TEvCheckDocumento(14, parent) {}
    QString CNPJ() const { return numero(); }
    void setCNPJ(const QString &cnpj) { setNumero(cnpj); }

private:
    bool confere(const int *d) const override;
};
