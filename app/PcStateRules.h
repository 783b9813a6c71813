#pragma once

#include <QString>
#include <QtGlobal>

// The conditions that make the signed-in member count as away from the PC.
struct PcAwayFlags
{
    bool idle = false;
    bool displayOff = false;
    bool sessionLocked = false;
    bool suspended = false;
    bool screenSaver = false;

    bool Any() const { return idle || displayOff || sessionLocked || suspended || screenSaver; }
    bool operator==(const PcAwayFlags& other) const;
};

// What one PC-state check looks at.
struct PcStateInput
{
    quint64 idleSeconds = 0;
    qint64 idleThreshold = 60; // seconds; idle from above it on
    int autoLockMinutes = 0;   // 0: no automatic app lock
    bool appLocked = false;
    bool reportedActive = false;
    bool screenSaver = false; // screen saver running or the desktop not accessible
    PcAwayFlags flags;        // as the notifications left them; idle and screen saver are found anew
};

// What one PC-state check decides.
struct PcStateDecision
{
    enum Report
    {
        NoReport = -1,
        ReportAway = 0,
        ReportActive = 1
    };

    bool startAppLock = false;
    PcAwayFlags flags;
    bool reportedActive = false;
    Report report = NoReport;
};

// The idle threshold for a setting of whole minutes: idle from that many minutes on.
qint64 IdleThresholdSeconds(int minutes);

// One check: the app lock that is due, the away conditions now, and the state change to report.
PcStateDecision DecidePcState(const PcStateInput& input);

// The causes of an away state as the report's log line names them.
QString AwayCauseText(const PcAwayFlags& flags);

// The text of the member's presence for a reported state.
QString PresenceText(int state);
