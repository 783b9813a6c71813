#pragma once

#include "ProgramService.h"
#include "ProgramSession.h"

#include <QByteArray>
#include <QList>
#include <QObject>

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
