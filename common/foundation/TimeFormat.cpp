/*
 * Converts service seconds to local date-times and picks a text form by age: the relative and
 * message forms compare the elapsed seconds with those since the start of today and of this year.
 * Overloads without a clock argument fetch Now() once and pass it on, so one text never mixes two
 * clock readings. The file size, UUID, hash and weekday helpers stand apart from that path.
 */
#include "TimeFormat.h"

#include "LocalTimeOffsets.h"

#include <QCoreApplication>
#include <QUuid>

#include <cmath>
#include <iterator>

namespace {

// Lists format hundreds of times in one paint: the conversions go through the remembered offsets
// and fixed-offset date-times, not libc's local time.
QDateTime LocalTime(qint64 time)
{
    // Only the low 32 bits count: 4294967301 becomes 5, and -1 becomes 4294967295. The value is
    // widened again before the multiplication, because milliseconds would overflow 32 bits.
    return LocalTimeOffsets::System().ToLocal(qint64(quint32(time)) * 1000);
}

QDateTime Now()
{
    return LocalTimeOffsets::System().Now();
}

qint64 SecondsSince(const QDate& day, const QDateTime& now)
{
    return now.toSecsSinceEpoch() - LocalTimeOffsets::System().ToUtcSecs(day, QTime(0, 0));
}

QString Num(int value)
{
    return QString::number(value);
}

QString YearMonthDay(const QDate& d)
{
    // Num makes strings of the numbers so that one arg() call fills all three places; the numbered
    // places let a translation reorder them.
    return QCoreApplication::translate("HeadWidget", "%0Y %1M %2D").arg(Num(d.year()), Num(d.month()), Num(d.day()));
}

QString TimeOfDay(const QDateTime& time)
{
    const int hour = time.time().hour();
    // Twelve-hour clock: hour 0 reads as AM 12, 12 as PM 12 and 15 as PM 3.
    const QString hourText = hour < 12
                                 ? QCoreApplication::translate("HeadWidget", "AM %0:").arg(hour == 0 ? 12 : hour)
                                 : QCoreApplication::translate("HeadWidget", "PM %0:").arg(hour == 12 ? 12 : hour - 12);
    return hourText + time.toString(QStringLiteral("mm"));
}

} // namespace

QString GetTimeText(qint64 time)
{
    return FormatRelativeTime(LocalTime(time));
}

QString FormatRelativeTime(const QDateTime& time)
{
    return FormatRelativeTime(time, Now());
}

QString FormatRelativeTime(const QDateTime& time, const QDateTime& now)
{
    const qint64 elapsed = time.secsTo(now);
    const qint64 sinceMidnight = SecondsSince(now.date(), now);
    const qint64 sinceNewYear = SecondsSince(QDate(now.date().year(), 1, 1), now);
    if (elapsed > 0 && elapsed < 60)
        return QCoreApplication::translate("HeadWidget", "%0 before Sec").arg(elapsed);
    if (elapsed >= 60 && elapsed < 3600)
        return QCoreApplication::translate("HeadWidget", "%0 before Min").arg(elapsed / 60);
    // Hours are used only within today. At 00:30 sinceMidnight is 1800, so a time two hours back
    // (7200) skips this branch and gets month, day and time of day, while one 40 minutes back has
    // already been given in minutes.
    if (elapsed >= 3600 && elapsed < sinceMidnight)
        return QCoreApplication::translate("HeadWidget", "%0 before Hour").arg(elapsed / 3600);
    if (elapsed >= sinceMidnight && elapsed < sinceNewYear)
        return QCoreApplication::translate("HeadWidget", "%0M %1D %2")
            .arg(Num(time.date().month()), Num(time.date().day()), TimeOfDay(time));
    // Reached by times before this year and by times ahead of the clock, whose elapsed value is
    // negative.
    return FormatDateYMD(time.date(), time);
}

QString FormatMessageDate(qint64 time)
{
    return FormatMessageDate(time, Now());
}

QString FormatMessageDate(qint64 time, const QDateTime& now)
{
    const QDateTime local = LocalTime(time);
    // A message stamped at or after the local clock counts as one second old, so a slightly fast
    // service clock still gives a time of day.
    const qint64 elapsed = qMax<qint64>(local.secsTo(now), 1);
    if (elapsed < SecondsSince(now.date(), now))
        return TimeOfDay(local);
    if (elapsed < SecondsSince(QDate(now.date().year(), 1, 1), now))
        return FormatMonthDay(time);
    return YearMonthDay(local.date());
}

QString FormatDateYMD(const QDate& date, const QDateTime& time)
{
    const QString last = time.isNull() ? TranslateWeekdayName(date.dayOfWeek()) : TimeOfDay(time);
    return QCoreApplication::translate("HeadWidget", "%0Y %1M %2D %3")
        .arg(Num(date.year()), Num(date.month()), Num(date.day()), last);
}

QString FormatMonthDay(qint64 time)
{
    const QDate date = LocalTime(time).date();
    return QCoreApplication::translate("HeadWidget", "%0M %1D").arg(Num(date.month()), Num(date.day()));
}

QString FormatTimeAmPm(qint64 time)
{
    return TimeOfDay(LocalTime(time));
}

bool IsSameDay(const QDate& a, const QDate& b)
{
    return a.day() == b.day() && a.month() == b.month() && a.year() == b.year();
}

bool DayDiffersFromToday(qint64 time)
{
    return DayDiffersFromToday(time, Now());
}

bool DayDiffersFromToday(qint64 time, const QDateTime& now)
{
    return LocalTime(time).date().day() != now.date().day();
}

QString CurrentTimeStampText()
{
    return TimeStampText(QDateTime::currentDateTime());
}

QString TimeStampText(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyyMMdd_hhmmss_")) + QString::number(time.time().msec());
}

QString FormatFileSize(qint64 bytes)
{
    if (bytes > -1024 && bytes < 1024)
        return bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes);
    static const char* const units[] = {"KB", "MB", "GB", "TB"};
    const int last = int(std::size(units)) - 1;
    double value = double(bytes) / 1024.0;
    int unit = 0;
    // Stops at TB, so larger sizes grow in figures instead of running past the table.
    while (std::abs(value) >= 1024.0 && unit < last) {
        ++unit;
        value /= 1024.0;
    }
    // One decimal while the figure is small, none once it has two digits; a figure that rounds
    // up to 1024 reads as one of the next unit.
    const auto digits = [](double v) { return std::abs(v) < 9.95 ? 1 : 0; };
    // 1048575 bytes is 1023.999 KB, which would print as "1024 KB"; the extra step makes it "1
    // MB".
    if (std::abs(std::round(value)) >= 1024.0 && unit < last) {
        ++unit;
        value /= 1024.0;
    }
    // The limit 9.95 is where one decimal would round up to "10.0": 9.94 prints as "9.9", 9.96 as
    // "10". A figure such as "2.0" then loses its ending.
    QString text = QString::number(value, 'f', digits(value));
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString NewUuidText()
{
    return QUuid::createUuid().toString();
}

QString HashHex(const QString& text, QCryptographicHash::Algorithm algorithm)
{
    if (text.isEmpty())
        return QString();
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), algorithm).toHex());
}

QString TranslateWeekdayName(int day)
{
    // The table holds the untranslated source texts and the lookup runs on each call, so a
    // translator installed later still takes effect.
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("HeadWidget", "mon"), QT_TRANSLATE_NOOP("HeadWidget", "tus"),
        QT_TRANSLATE_NOOP("HeadWidget", "wed"), QT_TRANSLATE_NOOP("HeadWidget", "thu"),
        QT_TRANSLATE_NOOP("HeadWidget", "fri"), QT_TRANSLATE_NOOP("HeadWidget", "sat"),
        QT_TRANSLATE_NOOP("HeadWidget", "sun"),
    };
    if (day < 1 || day > 7)
        return QStringLiteral("invalid");
    return QCoreApplication::translate("HeadWidget", names[day - 1]);
}
