#pragma once
// Brazilian regional formats, fixed in one place whatever the machine's
// locale: decimal comma, thousands dot, "dd/mm/yyyy", "hh:nn:ss", the forms
// in which users read and type numbers and dates.
#include "platform/text/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace fmtbr {

inline constexpr QChar DecimalSeparator = QLatin1Char(',');
inline constexpr QChar ThousandSeparator = QLatin1Char('.');
inline constexpr QChar DateSeparator = QLatin1Char('/');

// Shortest text that reads back as the value, up to 15 significant digits,
// decimal comma, no thousands separator: 1234.5 -> "1234,5", 3.0 -> "3".
QString FloatToStr(double v);
// Exact decimal the same way (trailing zeros dropped): 1234.50 -> "1234,5".
QString DecimalToStr(const Decimal &v);
QString DateToStr(const QDate &d);          // "31/03/2026"; "" for a null date
QString DateToIso(const QDate &d);          // "2026-03-31", the court's form; "" for a null date
QString TimeToStr(const QTime &t);          // "14:05:09"
QString DateTimeToStr(const QDateTime &dt); // "31/03/2026 14:05:09"; only the date at midnight

// A money value through a number pattern, as the platform's FormatCurr:
// "###,#0.00" -> "1.234.567,89". In a pattern "0" is a digit always shown,
// "#" a digit shown when it counts, "." the place of the decimal comma, a ","
// among the integer digits groups them by thousands with "."; up to three
// sections "positive;negative;zero" (a negative value without its own
// section gets a "-"); other characters and quoted texts are copied. The
// value is rounded half away from zero to the pattern's decimals.
QString FormatCurr(const QString &format, const Decimal &value);

// Readers of the same forms; empty optional when the text is not valid.
std::optional<Decimal> StrToDecimal(const QString &s);  // "1234,5", "-3", " 7 "
std::optional<QDate> StrToDate(const QString &s);        // "31/03/2026", "1/3/26"
std::optional<QTime> StrToTime(const QString &s);        // "14:05" or "14:05:09"
std::optional<QDateTime> StrToDateTime(const QString &s);

}  // namespace fmtbr
