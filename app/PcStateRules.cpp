#include "PcStateRules.h"

namespace {
// Input within this many seconds clears a display-off that no "display on" notice followed.
constexpr quint64 RecentInputSeconds = 60;
} // namespace

bool PcAwayFlags::operator==(const PcAwayFlags& other) const
{
    return idle == other.idle && displayOff == other.displayOff && sessionLocked == other.sessionLocked &&
           suspended == other.suspended && screenSaver == other.screenSaver;
}

qint64 IdleThresholdSeconds(int minutes)
{
    return qint64(minutes) * 60 - 1;
}

PcStateDecision DecidePcState(const PcStateInput& input)
{
    PcStateDecision decision;
    decision.startAppLock =
        !input.appLocked && input.autoLockMinutes > 0 && input.idleSeconds > quint64(input.autoLockMinutes) * 60;

    PcAwayFlags flags = input.flags;
    flags.idle = input.idleThreshold < 0 || input.idleSeconds > quint64(input.idleThreshold);
    flags.screenSaver = input.screenSaver;
    if (!flags.idle && flags.displayOff && input.idleSeconds < RecentInputSeconds)
        flags.displayOff = false;
    decision.flags = flags;

    const bool away = flags.Any();
    decision.reportedActive = input.reportedActive;
    if (input.reportedActive && away) {
        decision.reportedActive = false;
        decision.report = PcStateDecision::ReportAway;
    } else if (!input.reportedActive && !away) {
        decision.reportedActive = true;
        decision.report = PcStateDecision::ReportActive;
    }
    return decision;
}

QString AwayCauseText(const PcAwayFlags& flags)
{
    QString text;
    if (flags.idle)
        text += QLatin1String(" userEmtpy");
    if (flags.displayOff)
        text += QLatin1String(" DisplayOff");
    if (flags.sessionLocked)
        text += QLatin1String(" OsLock");
    if (flags.suspended)
        text += QLatin1String(" APMSuspend");
    if (flags.screenSaver)
        text += QLatin1String(" ScreenSaver");
    return text;
}

QString PresenceText(int state)
{
    return state == 1 ? QStringLiteral("on_line") : QStringLiteral("off_line");
}
