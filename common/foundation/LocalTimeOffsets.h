#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>

#include <climits>
#include <functional>

// The local zone's offset from UTC at given instants, remembered per UTC day (or per hour on a
// day the offset changes), so that lists showing hundreds of times do not ask the C library for
// each one: every libc conversion reads the zone's file status again. What is remembered is
// forgotten after `keepMs` and when TZ changes, so a change of the system's zone still shows.
class LocalTimeOffsets
{
public:
    // Seconds east of UTC at an instant in seconds since 1970.
    using Source = std::function<int(qint64 utcSecs)>;

    static constexpr int DefaultKeepMs = 1000;

    explicit LocalTimeOffsets(Source source = SystemOffset, int keepMs = DefaultKeepMs);

    int OffsetAt(qint64 utcSecs);
    // The instant as local time: a fixed-offset date and time, whose arithmetic needs no libc.
    QDateTime ToLocal(qint64 utcMSecs);
    QDateTime Now();
    // The instant a local date and time names: for a time shown twice its first instant; a time
    // skipped when the clocks go forward is moved on by the gap, so that a day whose midnight is
    // skipped starts when its first hour does.
    qint64 ToUtcSecs(const QDate& date, const QTime& time);

    // The one the time texts of the program use.
    static LocalTimeOffsets& System();
    static int SystemOffset(qint64 utcSecs);

private:
    static constexpr qint64 DaySecs = 86400;
    static constexpr qint64 HourSecs = 3600;
    static constexpr int MaxRemembered = 4096;

    void ForgetWhenStale();
    // The span's offset, or Changes when it is not the same at both ends.
    int SpanOffset(QHash<qint64, int>& spans, qint64 utcSecs, qint64 span);

    static constexpr int Changes = INT_MIN;

    Source source_;
    int keepMs_;
    QMutex mutex_;
    QElapsedTimer filled_;
    QByteArray zone_;          // TZ when filled
    QHash<qint64, int> days_;  // by UTC day; absent where the offset changes that day
    QHash<qint64, int> hours_; // by UTC hour, on the days the offset changes
};
