#pragma once

#include <QtGlobal>

// The user's idle time and whether a screen saver or the lock screen is up.
// On X11 the XScreenSaver extension answers, the freedesktop ScreenSaver service on the session bus
// where present; without either the user counts as present and the screen as unlocked.
class IdleSource
{
public:
    virtual ~IdleSource() = default;
    virtual quint64 IdleSeconds() = 0;
    virtual bool IsScreenSaverActive() = 0;
    virtual bool IsScreenLocked() = 0;

    static IdleSource& Current();
    static void Replace(IdleSource* fake); // nullptr: the system's source again
};
