#pragma once

#include <QStringList>
#include <QTimer>

class FakeIdle;
class SessionFixture;

// What a test program of the signed-in windows does between its application object and its tests:
// the idle source replaced, the loopback service started with event polls that answer soon (no held
// poll keeps the end of the program waiting), short log-out delays, the main window, and every box
// the session raises on its own (a log-out's reason, a refused room) closed at once. At its end it
// signs out and deletes the main window.
class ProgramRun
{
public:
    ProgramRun(SessionFixture& service, FakeIdle& idle);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // False when the service did not start.
    bool Start();
    // The texts of the boxes closed so far, oldest first; a test clears it before it expects one.
    QStringList& ClosedBoxTexts() { return closedBoxTexts_; }

private:
    SessionFixture& service_;
    QTimer boxCloser_;
    QStringList closedBoxTexts_;
};
