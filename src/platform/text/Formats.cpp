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
    if (v.scale() > 0) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(DecimalSeparator))
            s.chop(1);
    }
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString DateToStr(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString TimeToStr(const QTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString DateTimeToStr(const QDateTime &dt)
{
    if (!dt.isValid())
        return QString();
    if (dt.time() == QTime(0, 0))
        return DateToStr(dt.date());
    return DateToStr(dt.date()) + QLatin1Char(' ') + TimeToStr(dt.time());
}

std::optional<Decimal> StrToDecimal(const QString &s)
{
    if (s.contains(QLatin1Char('.')))  // the point is not the decimal separator here
        return std::nullopt;
    return Decimal::parse(s);
}

std::optional<QDate> StrToDate(const QString &s)
{
    const QStringList parts = s.trimmed().split(DateSeparator);
    if (parts.size() != 3)
        return std::nullopt;
    bool okD, okM, okY;
    const int d = parts[0].toInt(&okD), m = parts[1].toInt(&okM);
    int y = parts[2].toInt(&okY);
    if (!okD || !okM || !okY || parts[2].isEmpty())
        return std::nullopt;
    if (parts[2].size() <= 2)  // two-digit years: the window the platform used (50 years)
        y += (y < 50) ? 2000 : 1900;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> StrToTime(const QString &s)
{
    const QStringList parts = s.trimmed().split(QLatin1Char(':'));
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
