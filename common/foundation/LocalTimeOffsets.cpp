#include "LocalTimeOffsets.h"

#include <QMutexLocker>

#include <ctime>

namespace {

qint64 FloorDiv(qint64 value, qint64 by)
{
    return value / by - (value % by < 0 ? 1 : 0);
}

} // namespace

LocalTimeOffsets::LocalTimeOffsets(Source source, int keepMs)
    : source_(std::move(source))
    , keepMs_(keepMs)
{}

LocalTimeOffsets& LocalTimeOffsets::System()
{
    static LocalTimeOffsets offsets;
    return offsets;
}

int LocalTimeOffsets::SystemOffset(qint64 utcSecs)
{
    // localtime_r() uses the zone as the last tzset() read it (see ForgetWhenStale).
    const time_t t = time_t(utcSecs);
    tm local{};
    if (!localtime_r(&t, &local))
        return QDateTime::fromSecsSinceEpoch(utcSecs).offsetFromUtc();
    return int(local.tm_gmtoff);
}

int LocalTimeOffsets::OffsetAt(qint64 utcSecs)
{
    QMutexLocker lock(&mutex_);
    ForgetWhenStale();
    const int day = SpanOffset(days_, utcSecs, DaySecs);
    if (day != Changes)
        return day;
    const int hour = SpanOffset(hours_, utcSecs, HourSecs);
    return hour != Changes ? hour : source_(utcSecs);
}

int LocalTimeOffsets::SpanOffset(QHash<qint64, int>& spans, qint64 utcSecs, qint64 span)
{
    const qint64 key = FloorDiv(utcSecs, span);
    const auto known = spans.constFind(key);
    if (known != spans.constEnd())
        return *known;
    if (spans.size() >= MaxRemembered)
        spans.clear();
    // Clocks change at most a few times a year, so equal ends mean one offset all through.
    const qint64 start = key * span;
    const int first = source_(start);
    const int offset = first == source_(start + span - 1) ? first : Changes;
    spans.insert(key, offset);
    return offset;
}

void LocalTimeOffsets::ForgetWhenStale()
{
    QByteArray zone = qgetenv("TZ");
    if (filled_.isValid() && filled_.elapsed() < keepMs_ && zone == zone_)
        return;
    days_.clear();
    hours_.clear();
    // Reads the zone's file again if it changed, once per fill rather than at every conversion.
    tzset();
    zone_ = std::move(zone);
    filled_.start();
}

QDateTime LocalTimeOffsets::ToLocal(qint64 utcMSecs)
{
    return QDateTime::fromMSecsSinceEpoch(utcMSecs, Qt::OffsetFromUTC, OffsetAt(FloorDiv(utcMSecs, 1000)));
}

QDateTime LocalTimeOffsets::Now()
{
    return ToLocal(QDateTime::currentMSecsSinceEpoch());
}

qint64 LocalTimeOffsets::ToUtcSecs(const QDate& date, const QTime& time)
{
    const qint64 local = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
    // Clocks change months apart, so at most the offsets of a day before and a day after apply.
    const int early = OffsetAt(local - DaySecs);
    const int late = OffsetAt(local + DaySecs);
    const bool isEarly = OffsetAt(local - early) == early;
    const bool isLate = OffsetAt(local - late) == late;
    if (isEarly && isLate) // a time shown twice: its first instant
        return qMin(local - early, local - late);
    if (isEarly || isLate)
        return local - (isEarly ? early : late);
    // A time skipped going forward, read with the offset from before the change.
    return local - qMin(early, late);
}
