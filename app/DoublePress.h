#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// Two presses of a hot key count as a double press when the second comes 51 to 249 ms after the
// first. Each press becomes the first of the next pair, so a third quick press acts again.
class DoublePress
{
public:
    static constexpr quint32 ShortestGapMs = 51;
    static constexpr quint32 LongestGapMs = 249;

    // A press at the monotonic clock's reading now (ms, wrapping at 32 bits); true for a double press.
    bool Press(quint32 now);
    // A press now.
    bool Press();

private:
    QElapsedTimer clock_;
    quint32 previous_ = 0;
};
