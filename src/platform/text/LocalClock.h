#pragma once
// The local date and time for values taken row after row (the error log's
// stamps, "today" in the checks). The C library consults the time-zone rules
// (a look at the zone file when TZ is not set) on every local-time question;
// here the offset from UTC is asked once and again only after a minute, so a
// change of summer time shows within that minute.
#include <QDate>
#include <QTime>

struct LocalStamp {
    QDate date;
    QTime time;
};

LocalStamp localNow();

// The value of a date or timestamp (a date alone stands for its midnight)
// lies after `now`, compared as the wall-clock times they are.
bool isAfter(const QDate &date, const QTime &time, const LocalStamp &now);
