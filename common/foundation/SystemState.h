#pragma once

#include <QtGlobal>

// The Windows version code of the system: 0 here, there is no Windows version.
int GetWindowsMajorVersion();
// Seconds since the user's last keyboard or mouse input.
quint64 GetLastInputSec_Win();
// Whether a screen saver runs or the session is locked.
bool IsScreenSaverOrLocked();
bool IsInternetConnected();
bool IsCapsLockOn();
