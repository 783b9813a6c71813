#pragma once

#include <QtGlobal>

// The number of the signed-in session. It moves on when a session starts and when it ends, so that
// a window, timer or completion that took a stamp in one session can tell later that its session
// is over and leave the next member's alone.
class SessionGeneration
{
public:
    // A stamp of the session running now.
    SessionGeneration();
    // Whether the session of this stamp is still the one running.
    bool IsCurrent() const;

    // The number of the session running now; any thread.
    static quint64 Current();
    // A session starts or ends: every stamp taken before is stale from now on. The main window alone
    // calls it.
    static void Advance();

private:
    quint64 number_;
};
