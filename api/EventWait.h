#pragma once

#include <QtGlobal>

// The wait of one long poll, in seconds, kept in a range whose milliseconds fit a timer: a service
// that announces an absurd wait must not overflow it or make the poll return at once.
namespace EventWait {

constexpr int kMinSeconds = 1;
constexpr int kMaxSeconds = 24 * 60 * 60;
// The local wait exceeds the server's own by this much, so the server answers first.
constexpr int kMarginSeconds = 10;

inline int clampSeconds(qint64 seconds)
{
    return int(qBound<qint64>(kMinSeconds, seconds, kMaxSeconds));
}

// The local wait for a server that holds a poll for serverSeconds.
inline int forServerWait(int serverSeconds)
{
    return clampSeconds(qint64(serverSeconds) + kMarginSeconds);
}

inline int milliseconds(int seconds)
{
    return clampSeconds(seconds) * 1000;
}

} // namespace EventWait
