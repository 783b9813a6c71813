/*
 * Forwards idle, lock, network and Caps Lock queries to the platform layer on each call and keeps
 * no state; only the Windows version is a fixed answer.
 */
#include "SystemState.h"

#include "platform/IdleSource.h"
#include "platform/KeyboardState.h"
#include "platform/NetworkState.h"

int GetWindowsMajorVersion()
{
    return 0;
}

quint64 GetLastInputSec_Win()
{
    return IdleSource::Current().IdleSeconds();
}

bool IsScreenSaverOrLocked()
{
    IdleSource& source = IdleSource::Current();
    return source.IsScreenSaverActive() || source.IsScreenLocked();
}

bool IsInternetConnected()
{
    return NetworkState::Current().IsOnline();
}

bool IsCapsLockOn()
{
    return IsCapsLockToggled();
}
