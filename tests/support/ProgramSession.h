#pragma once

#include "platform/IdleSource.h"

#include <QString>

#include <atomic>

class SessionFixture;

// The idle time and screen state a test sets, in place of the desktop's.
class FakeIdle final : public IdleSource
{
public:
    quint64 IdleSeconds() override { return idle; }
    bool IsScreenSaverActive() override { return screenSaver; }
    bool IsScreenLocked() override { return false; }

    std::atomic<quint64> idle{0};
    std::atomic<bool> screenSaver{false};
};

// Signs the demo member in through the fixture's service as the sign-in window would, with the
// account's auto-lock minutes, and waits for the teams. The service's requests start afresh.
bool SignInDemoMember(SessionFixture& service, int autoLockMinutes);
// The same for another account of the demo data, such as the second member's "mina".
bool SignInProgramAs(SessionFixture& service, const QString& login, const QString& password, int autoLockMinutes);
// Whether the session has ended: the library's tokens cleared and the sign-in window back.
bool ProgramSignedOut();
// Logs out (if signed in) and waits until the session has ended and the sign-in window is back.
bool SignOutProgram();
