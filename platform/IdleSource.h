#pragma once

#include "ReplaceableSource.h"

#include <QtGlobal>

// The user's idle time and whether a screen saver or the lock screen is up.
// On X11 the XScreenSaver extension answers, the freedesktop ScreenSaver service on the session bus
// where present; without either the user counts as present and the screen as unlocked.
class IdleSource : public ReplaceableSource<IdleSource>
{
public:
    virtual ~IdleSource() = default;
    virtual quint64 IdleSeconds() = 0;
    virtual bool IsScreenSaverActive() = 0;
    virtual bool IsScreenLocked() = 0;

    static IdleSource& Current();
};
