/*
 * Turns whatever is typed into a fixed-width "dd/mm/yyyy" text, then judges it, completes it or
 * turns it into a QDate. FormatStrDate keeps only digits and separators, pads the day and month
 * and fills in a short year. DecodeStrDate reads fixed positions of that layout, so IsValidDate,
 * GetDateInStr and AssumeDefaultDate expect FormatStrDate's output. The "today" of every
 * completion comes from one static date that setHoje fixes.
 */
#include "components/EvDateText.h"

namespace EvDate {

namespace {
QDate &hojeFixo()
{
    // Invalid until setHoje stores a valid date, so Hoje falls back to the machine's date.
    static QDate d;
    return d;
}

// The integer value of a text without its blanks; 0 when empty or not a number.
int Val(const QString &text)
{
    QString s = text;
    s.remove(QLatin1Char(' '));
    // toInt gives 0 for an empty or non-numeric text, which the callers read as "not typed".
    return s.toInt();
}
}  // namespace

QDate Hoje()
{
    return hojeFixo().isValid() ? hojeFixo() : QDate::currentDate();
}

void setHoje(const QDate &hoje)
{
    hojeFixo() = hoje;
}

QString ExtractInvalidChar(const QString &text)
{
    QString r;
    for (const QChar c : text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == Separador)
            r.append(c);
    return r;
}

QString GetMemberDate(const QString &text, int n)
{
    const QStringList partes = text.split(Separador);
    return n >= 1 && n <= partes.size() ? partes[n - 1] : QString();
}

QString FormatStrDate(const QString &text, int overCentury, const QDate &hoje)
{
    // The two extra separators make sure three runs always exist: "12" becomes "12//", giving day
    // "12" and an empty month and year.
    const QString limpo = ExtractInvalidChar(text) + Separador + Separador;
    // Prefixing "00" and keeping the last two characters pads and trims alike: "5" gives "05",
    // "123" gives "23".
    const QString dia = (QStringLiteral("00") + GetMemberDate(limpo, 1)).right(2);
    const QString mes = (QStringLiteral("00") + GetMemberDate(limpo, 2)).right(2);
    QString ano = GetMemberDate(limpo, 3);
    if (ano.isEmpty())
        ano = QStringLiteral("0000");
    int anoAtual = hoje.year();
    // With today in 2024 and overCentury 30, "45" exceeds 30, so the prefix comes from 1924 and
    // the year is "1945"; "12" stays "2012". Only years of one or two digits use the pivot.
    if (overCentury != 0 && ano.size() < 3 && Val(ano) > overCentury)
        anoAtual -= 100;
    const QString seculo = QStringLiteral("%1").arg(anoAtual, 4, 10, QLatin1Char('0'));
    if (ano.size() < 4)
        ano = seculo.left(4 - ano.size()) + ano;
    return dia + Separador + mes + Separador + ano;
}

DiaMesAno DecodeStrDate(const QString &normalizado)
{
    // The offsets 0, 3 and 6 match the two-digit day and month and the separators that
    // FormatStrDate writes.
    return {Val(normalizado.mid(0, 2)), Val(normalizado.mid(3, 2)), Val(normalizado.mid(6, 4))};
}

bool IsLeapYear(int ano)
{
    return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
}

int DaysInMonth(int mes, int ano)
{
    static constexpr int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12)
        return 0;
    return mes == 2 && IsLeapYear(ano) ? 29 : dias[mes - 1];
}

bool IsValidDate(const QString &normalizado)
{
    const DiaMesAno d = DecodeStrDate(normalizado);
    // A year of 0 is the "0000" written for a missing year, so it counts as no date.
    return d.dia != 0 && d.mes >= 1 && d.mes <= 12 && d.dia <= DaysInMonth(d.mes, d.ano) && d.ano != 0;
}

bool IsEmptyDate(const QString &text)
{
    for (const QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return false;
    return true;
}

QDate GetDateInStr(const QString &normalizado)
{
    // The QDate constructor is reached only with a day, month and year already checked.
    if (IsEmptyDate(normalizado) || !IsValidDate(normalizado))
        return {};
    const DiaMesAno d = DecodeStrDate(normalizado);
    return QDate(d.ano, d.mes, d.dia);
}

QString AssumeDefaultDate(const QString &normalizado, bool century, const QDate &hoje)
{
    DiaMesAno d = DecodeStrDate(normalizado);
    // With today 15/03/2024, "00/13/0000" becomes "15/12/2024", and "31/02/2023" becomes
    // "28/02/2023" through the clamp below.
    if (d.ano == 0)
        d.ano = hoje.year();
    if (d.mes == 0)
        d.mes = hoje.month();
    else if (d.mes > 12)
        d.mes = 12;
    if (d.dia == 0)
        d.dia = hoje.day();
    d.dia = std::min(d.dia, DaysInMonth(d.mes, d.ano));
    return FormatDateTime(QDate(d.ano, d.mes, d.dia), century);
}

QString GetEditMask(bool century, QChar baseChar)
{
    // In Qt's mask syntax each "0" is a required digit and the character after ';' shows the
    // positions not typed yet. For example, "00/00/0000;_" is the mask with the century.
    return QStringLiteral("00") + Separador + QStringLiteral("00") + Separador + QStringLiteral("00") +
           (century ? QStringLiteral("00") : QString()) + QLatin1Char(';') + baseChar;
}

QString GetFormatMask(bool century)
{
    return QStringLiteral("dd") + Separador + QStringLiteral("MM") + Separador +
           (century ? QStringLiteral("yyyy") : QStringLiteral("yy"));
}

QString FormatDateTime(const QDate &data, bool century)
{
    // The empty date is written as zeros, so IsEmptyDate still reads it as empty.
    if (!data.isValid())
        return century ? QStringLiteral("00/00/0000") : QStringLiteral("00/00/00");
    // Qt writes a year below 1000 without its leading zeros.
    const QString ano = QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
    return QStringLiteral("%1%2%3%2%4")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(Separador)
        .arg(data.month(), 2, 10, QLatin1Char('0'))
        .arg(century ? ano : ano.right(2));
}

}  // namespace EvDate
