/*
 * Builds the local wall-clock stamp from UTC milliseconds plus a cached offset, split into a date
 * and a time of day; isAfter compares a date and an optional time with such a stamp.
 */
#include "platform/text/LocalClock.h"

#include <QDateTime>

LocalStamp localNow()
{
    static qint64 offsetMs = 0;
    static qint64 askedAt = 0;
    static bool asked = false;
    constexpr qint64 kDay = 86400000;
    const qint64 utc = QDateTime::currentMSecsSinceEpoch();
    // Asked again after a minute, or when the clock was set back.
    if (!asked || utc - askedAt >= 60000 || utc < askedAt) {
        offsetMs = qint64(QDateTime::fromMSecsSinceEpoch(utc).offsetFromUtc()) * 1000;
        askedAt = utc;
        asked = true;
    }
    const qint64 local = utc + offsetMs;
    qint64 days = local / kDay;
    qint64 ms = local % kDay;
    // Division truncates toward zero, so -1 ms gives day 0 and ms -1; this moves it to day -1 at
    // 23:59:59.999.
    if (ms < 0) {
        ms += kDay;
        --days;
    }
    return {QDate(1970, 1, 1).addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms))};
}

bool isAfter(const QDate &date, const QTime &time, const LocalStamp &now)
{
    if (date != now.date)
        return date > now.date;
    return (time.isValid() ? time : QTime(0, 0)) > now.time;
}
