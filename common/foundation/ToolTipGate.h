#pragma once

#include <QString>

// Decides whether a tooltip request shows anything: a request for the text shown last, made
// less than the repeat interval after the previous request for it, does not. Every request
// for that text restarts the interval, so a stream of requests shows it once.
class ToolTipGate
{
public:
    static const int DefaultRepeatMs = 300;

    explicit ToolTipGate(int repeatMs = DefaultRepeatMs)
        : repeatMs_(repeatMs)
    {}

    // nowMs: a monotonic clock reading. True when the tooltip should be shown.
    bool admit(const QString& text, qint64 nowMs);

private:
    int repeatMs_;
    QString lastText_;
    qint64 lastMs_ = 0;
};
