#pragma once

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QString>

// Short texts of times, dates and sizes for lists and dialogs, translated in the context
// "HeadWidget". Service times are seconds since 1970 of which the low 32 bits count.
// The forms taking `now` exist so that a fixed clock can be used; the others read the clock once.

QString GetTimeText(qint64 time);
QString FormatRelativeTime(const QDateTime& time);
QString FormatRelativeTime(const QDateTime& time, const QDateTime& now);
QString FormatMessageDate(qint64 time);
QString FormatMessageDate(qint64 time, const QDateTime& now);
// The date as year, month and day, completed by the time of day of `time`, or by the date's
// weekday name when `time` is null.
QString FormatDateYMD(const QDate& date, const QDateTime& time);
QString FormatMonthDay(qint64 time);
QString FormatTimeAmPm(qint64 time);
bool IsSameDay(const QDate& a, const QDate& b);
// Compares only the day of the month with today's.
bool DayDiffersFromToday(qint64 time);
bool DayDiffersFromToday(qint64 time, const QDateTime& now);
// "yyyyMMdd_hhmmss_<ms>" of now, the milliseconds without leading zeros.
QString CurrentTimeStampText();
QString TimeStampText(const QDateTime& time);
// As a reader expects it: "0 bytes", "1 byte", "1023 bytes", "1.5 KB", "110 MB", "2 GB"
// (1 KB is 1024 bytes).
QString FormatFileSize(qint64 bytes);
// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", lower-case.
QString NewUuidText();
// The lower-case hexadecimal digest of the UTF-8 text; empty for an empty text.
QString HashHex(const QString& text, QCryptographicHash::Algorithm algorithm);
// "mon" .. "sun" translated for 1 .. 7 (Monday first); "invalid" otherwise.
QString TranslateWeekdayName(int day);
