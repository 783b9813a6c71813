#include "DoublePress.h"

bool DoublePress::Press(quint32 now)
{
    // Unsigned arithmetic: a gap below the shortest wraps round to a large value.
    const bool isDouble = now - previous_ - ShortestGapMs <= LongestGapMs - ShortestGapMs;
    previous_ = now;
    return isDouble;
}

bool DoublePress::Press()
{
    clock_.restart();
    return Press(quint32(clock_.msecsSinceReference()));
}
