#pragma once

#include <QByteArray>
#include <QObject>

class SessionFixture;

// The loopback service shared by the test classes of the area.
SessionFixture& Service();

// The program's log from the last ClearProgramLog on.
void ClearProgramLog();
QByteArray ReadProgramLog();

// Logs out (if signed in) and waits until the session has ended.
bool SignOut();

QObject* NewEventThreadTest();
QObject* NewTeamLoadingTest();
QObject* NewTeamDirectoryLoaderTest();

constexpr int WaitMs = 10000;
