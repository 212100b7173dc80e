#pragma once
// The text rules of the date edits: whatever is typed becomes a day, a month
// and a year of fixed width, which is then judged, completed or turned into
// a date. Day, month, year order with "/" between them (the program's
// regional date separator); an empty date is the invalid QDate and is
// written "00/00/0000".
#include <QDate>
#include <QString>

namespace EvDate {

inline constexpr QChar Separador = QLatin1Char('/');

// "Today" of the completions and of the calendar: the machine's date unless
// a test fixed one (an invalid date gives the machine's date back).
QDate Hoje();
void setHoje(const QDate &hoje);

// Only the digits and separators of `text`, in order.
QString ExtractInvalidChar(const QString &text);
// The n-th run (1, 2, 3) between separators; empty when there is none.
QString GetMemberDate(const QString &text, int n);
// Day and month of two digits (the last two typed), and a year of at least
// four: a shorter year takes its first digits from the current year, or
// from the year a century back when it has one or two digits and exceeds
// `overCentury` (0 switches that off). A missing year is "0000".
QString FormatStrDate(const QString &text, int overCentury, const QDate &hoje = Hoje());
struct DiaMesAno {
    int dia = 0, mes = 0, ano = 0;
};
// Day, month and year of a normalised text, read at their positions.
DiaMesAno DecodeStrDate(const QString &normalizado);
bool IsLeapYear(int ano);
int DaysInMonth(int mes, int ano);
bool IsValidDate(const QString &normalizado);
// No digit from 1 to 9: blank, zeros or separators only.
bool IsEmptyDate(const QString &text);
// The date of a normalised text; invalid when the text is empty or no date.
QDate GetDateInStr(const QString &normalizado);
// Completes a normalised text from today: a missing year, month or day
// becomes today's, a month above 12 becomes 12 and a day beyond the month
// its last day. Written with the format mask.
QString AssumeDefaultDate(const QString &normalizado, bool century, const QDate &hoje = Hoje());
// Qt's input mask of the edits: a digit at every position, the separators
// literal, `baseChar` for what is not typed yet.
QString GetEditMask(bool century, QChar baseChar);
// Day, month and year with leading zeros, the year of four digits or two.
QString GetFormatMask(bool century);
// The date written with the format mask; the empty date "00/00/0000"
// ("00/00/00" without the century).
QString FormatDateTime(const QDate &data, bool century);

}  // namespace EvDate
