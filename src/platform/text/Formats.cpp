/*
 * Turns numbers, dates and times into text using DecimalSeparator, ThousandSeparator and
 * DateSeparator, and reads decimals, dates and times back, giving an empty optional for text that
 * does not parse. Dates with years 1 to 9999 and times are laid out character by character in a
 * string of known length through digits. FormatCurr splits a pattern at unquoted ";" with
 * patternSections. It then picks the positive, negative or zero section by the value as rounded
 * for display, and formatSection fills that section's placeholders with the magnitude.
 */
#include "platform/text/Formats.h"

#include <QStringList>
#include <cmath>

namespace fmtbr {

QString FloatToStr(double v)
{
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        // Large or tiny values: plain digits as far as 15 significant digits go.
        s = QString::number(v, 'f', 15 - std::max(0, int(std::floor(std::log10(std::fabs(v)))) + 1));
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
    }
    s.replace(QLatin1Char('.'), DecimalSeparator);
    return s;
}

QString DecimalToStr(const Decimal &v)
{
    QString s = v.toString(DecimalSeparator);
    // Only places are trimmed, since with scale 0 the zeros of 100 are real digits: units 12300 at
    // scale 3 print as 12, separator, 300 and leave as 12, separator, 3.
    if (v.scale() > 0) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(DecimalSeparator))
            s.chop(1);
    }
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

namespace {
// `v` in `n` digits, zeros in front, at `p`.
void digits(QChar *p, int v, int n)
{
    // Fills from the right and writes exactly n characters, so extra leading digits would be lost;
    // callers pass two-digit days and months and years held to 1..9999 by plainYear.
    for (int i = n - 1; i >= 0; --i, v /= 10)
        p[i] = QLatin1Char(char('0' + v % 10));
}

// A date of the years 1 to 9999 laid out by hand: the layouts write one or
// more dates a row, and a format read anew each time costs more than that.
bool plainYear(const QDate &d)
{
    return d.isValid() && d.year() >= 1 && d.year() <= 9999;
}
}  // namespace

QString DateToStr(const QDate &d)
{
    // Years outside 1..9999 go through QDate's own formatting; an invalid date gives an empty
    // text.
    if (!plainYear(d))
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    QString s(10, Qt::Uninitialized);
    QChar *p = s.data();
    digits(p, d.day(), 2);
    p[2] = DateSeparator;
    digits(p + 3, d.month(), 2);
    p[5] = DateSeparator;
    digits(p + 6, d.year(), 4);
    return s;
}

QString DateToIso(const QDate &d)
{
    if (!plainYear(d))
        return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    QString s(10, Qt::Uninitialized);
    QChar *p = s.data();
    digits(p, d.year(), 4);
    p[4] = QLatin1Char('-');
    digits(p + 5, d.month(), 2);
    p[7] = QLatin1Char('-');
    digits(p + 8, d.day(), 2);
    return s;
}

QString TimeToStr(const QTime &t)
{
    if (!t.isValid())
        return QString();
    QString s(8, Qt::Uninitialized);
    QChar *p = s.data();
    digits(p, t.hour(), 2);
    p[2] = QLatin1Char(':');
    digits(p + 3, t.minute(), 2);
    p[5] = QLatin1Char(':');
    digits(p + 6, t.second(), 2);
    return s;
}

QString DateTimeToStr(const QDateTime &dt)
{
    if (!dt.isValid())
        return QString();
    // A time of exactly 00:00:00.000 counts as no time and only the date is written; StrToDateTime
    // reads a date alone back as that midnight.
    if (dt.time() == QTime(0, 0))
        return DateToStr(dt.date());
    return DateToStr(dt.date()) + QLatin1Char(' ') + TimeToStr(dt.time());
}

namespace {

// Sections of a pattern split at ";" outside quotes.
QStringList patternSections(const QString &format)
{
    // Starts with one empty section, so an empty format yields one section and "a;;b" yields three
    // with an empty middle one, which FormatCurr treats as absent. Quote characters stay in the
    // sections for formatSection to read.
    QStringList out{QString()};
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            out << QString();
            continue;
        }
        out.last() += c;
    }
    return out;
}

QString formatSection(const QString &section, const Decimal &magnitude)
{
    // Where the digits go, how many are fixed, whether thousands are grouped.
    int first = -1, last = -1, point = -1, minInt = 0, fixedDec = 0, maxDec = 0;
    bool group = false;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (first < 0)
                first = i;
            last = i;
            if (point < 0) {
                minInt += c == QLatin1Char('0') ? 1 : 0;
            } else {
                ++maxDec;
                if (c == QLatin1Char('0'))
                    fixedDec = maxDec;
            }
        } else if (c == QLatin1Char('.') && point < 0) {
            point = i;
            if (first < 0)
                first = i;
            last = std::max(last, i);
        } else if (c == QLatin1Char(',') && point < 0 && first >= 0) {
            group = true;
        }
    }
    // Outside the number, quoted characters are kept as they are and unquoted commas are dropped;
    // text between the first and last placeholder is never copied.
    auto literal = [](const QString &part) {
        QString out;
        QChar quote;
        for (const QChar c : part) {
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                else
                    out += c;
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c != QLatin1Char(',')) {
                out += c;
            }
        }
        return out;
    };
    // A section without placeholders shows its literal text whatever the value.
    if (first < 0)
        return literal(section);

    const Decimal r = magnitude.rescaled(maxDec);
    const QString digits = r.toString(QLatin1Char('.'));
    const int dot = int(digits.indexOf(QLatin1Char('.')));
    QString intPart = dot < 0 ? digits : digits.left(dot);
    QString frac = dot < 0 ? QString() : digits.mid(dot + 1);
    while (frac.size() > fixedDec && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    while (frac.size() < fixedDec)  // a value too wide to carry every place
        frac += QLatin1Char('0');
    // With no '0' before the point a zero integer part vanishes: 0.5 under "#.##" becomes the
    // separator followed by 5.
    if (intPart == QLatin1String("0") && minInt == 0)
        intPart.clear();
    while (intPart.size() < minInt)
        intPart.prepend(QLatin1Char('0'));
    // Inserting from the right leaves earlier positions valid: 1234567 gets separators at 4 and
    // then at 1.
    if (group)
        for (int at = int(intPart.size()) - 3; at > 0; at -= 3)
            intPart.insert(at, ThousandSeparator);
    QString number = intPart;
    if (!frac.isEmpty())
        number += DecimalSeparator + frac;
    return literal(section.left(first)) + number + literal(section.mid(last + 1));
}

}  // namespace

QString FormatCurr(const QString &format, const Decimal &value)
{
    const QStringList sections = patternSections(format);
    // The section is chosen by the value as it will be shown, after rounding.
    int decimals = 0;
    {
        const QString s = sections.front();
        const int point = int(s.indexOf(QLatin1Char('.')));
        if (point >= 0)
            for (int i = point + 1; i < s.size(); ++i)
                if (s[i] == QLatin1Char('0') || s[i] == QLatin1Char('#'))
                    ++decimals;
    }
    const Decimal magnitude = value.isNegative() ? -value : value;
    // e.g. -0.004 under "0.00" rounds to zero, so it takes the zero section (or the first one) and
    // shows no minus sign.
    const bool zero = magnitude.rescaled(decimals).isZero();
    if (zero)
        return formatSection(sections.size() > 2 && !sections[2].isEmpty() ? sections[2] : sections[0], magnitude);
    if (value.isNegative()) {
        if (sections.size() > 1 && !sections[1].isEmpty())
            return formatSection(sections[1], magnitude);
        // A negative section carries its own sign or brackets as literals; without one, a minus
        // goes before the first section.
        return QLatin1Char('-') + formatSection(sections[0], magnitude);
    }
    return formatSection(sections[0], magnitude);
}

std::optional<Decimal> StrToDecimal(const QString &s)
{
    // Decimal::parse takes "." or ",", so this leaves "," as the only separator: "1,5" reads as
    // 1.5, while "1.5" and "1.234,56" are refused.
    if (s.contains(QLatin1Char('.')))  // the point is not the decimal separator here
        return std::nullopt;
    return Decimal::parse(s);
}

std::optional<QDate> StrToDate(const QString &s)
{
    // Read in place: a layout reads a date or more for every row.
    const QStringView t = QStringView(s).trimmed();
    const qsizetype a = t.indexOf(DateSeparator);
    const qsizetype b = a < 0 ? -1 : t.indexOf(DateSeparator, a + 1);
    // Exactly two separators are required; fewer or more give no date.
    if (b < 0 || t.indexOf(DateSeparator, b + 1) >= 0)
        return std::nullopt;
    const QStringView ano = t.mid(b + 1);
    bool okD, okM, okY;
    const int d = t.left(a).toInt(&okD), m = t.mid(a + 1, b - a - 1).toInt(&okM);
    int y = ano.toInt(&okY);
    if (!okD || !okM || !okY || ano.isEmpty())
        return std::nullopt;
    // Only one or two year digits are windowed: "49" becomes 2049 and "50" 1950, while "075" stays
    // year 75.
    if (ano.size() <= 2)  // two-digit years: the window the platform used (50 years)
        y += (y < 50) ? 2000 : 1900;
    const QDate date(y, m, d);
    // QDate refuses day 31 of a 30-day month or month 13 instead of rolling them over.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> StrToTime(const QString &s)
{
    const QStringList parts = s.trimmed().split(QLatin1Char(':'));
    // Hours and minutes are required and seconds default to zero: "8:5" reads as 08:05:00, and
    // QTime then refuses hour 24 or minute 60.
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int v[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok;
        v[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QTime t(v[0], v[1], v[2]);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

std::optional<QDateTime> StrToDateTime(const QString &s)
{
    const QString t = s.trimmed();
    // Splits at the first space only; StrToTime trims the rest, so extra spaces before the time do
    // no harm.
    const int sp = int(t.indexOf(QLatin1Char(' ')));
    const auto d = StrToDate(sp < 0 ? t : t.left(sp));
    if (!d)
        return std::nullopt;
    if (sp < 0)
        return QDateTime(*d, QTime(0, 0));
    const auto tm = StrToTime(t.mid(sp + 1));
    if (!tm)
        return std::nullopt;
    return QDateTime(*d, *tm);
}

}  // namespace fmtbr
