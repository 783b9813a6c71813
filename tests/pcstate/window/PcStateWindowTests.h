#pragma once

#include "platform/IdleSource.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <atomic>

class SessionFixture;

// The loopback service shared by the test classes of the area.
SessionFixture& Service();

// The idle time and screen state the tests set, in place of the desktop's.
class FakeIdle final : public IdleSource
{
public:
    quint64 IdleSeconds() override { return idle; }
    bool IsScreenSaverActive() override { return screenSaver; }
    bool IsScreenLocked() override { return false; }

    std::atomic<quint64> idle{0};
    std::atomic<bool> screenSaver{false};
};
FakeIdle& Idle();

// Signs the demo member in, as the sign-in window would, with the account settings given
// (auto-lock minutes), and waits for the teams.
bool SignIn(int autoLockMinutes);
// Logs out (if signed in) and waits until the session has ended.
bool SignOut();

// The states of the "put_events" requests since the last clear, in order; the "pc" values of the
// presence texts sent.
QList<int> ReportedStates();
QStringList PresenceTexts();

QObject* NewPcStateTest();
QObject* NewAppLockTest();
QObject* NewTrayTest();

constexpr int WaitMs = 10000;
