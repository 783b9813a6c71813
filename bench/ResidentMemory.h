#pragma once

#include <QByteArray>
#include <QFile>
#include <QTimer>

#include <malloc.h>

// The resident memory of this process now, from /proc; 0 when it cannot be read.
inline qint64 ResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// The heap this process holds now (in use, not merely kept by the allocator), so that what a live
// object holds can be told even when it reuses memory an earlier pass freed.
inline qint64 HeapInUseBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// The most the resident memory grows over its value at construction, sampled every intervalMs
// while the event loop runs, until stop().
class ResidentGrowth
{
public:
    explicit ResidentGrowth(int intervalMs)
        : before_(ResidentBytes())
        , peak_(before_)
    {
        QObject::connect(&sampler_, &QTimer::timeout, [this] { peak_ = qMax(peak_, ResidentBytes()); });
        sampler_.start(intervalMs);
    }
    void stop()
    {
        sampler_.stop();
        peak_ = qMax(peak_, ResidentBytes());
    }
    qint64 before() const { return before_; }
    qint64 growth() const { return peak_ - before_; }

private:
    QTimer sampler_;
    qint64 before_;
    qint64 peak_;
};
