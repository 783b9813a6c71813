#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class FakeIdle;
class QWidget;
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
    // For tests that answer the boxes themselves: from now on the run closes only a modal window
    // left open far longer than a test holds one, and names it, so that the test that raised it
    // fails instead of holding the run until its time is up. With false the run closes them again.
    void LeaveBoxesToTests(bool leave = true);
    static constexpr int StaleModalMs = 5000;

private:
    SessionFixture& service_;
    QTimer boxCloser_;
    QStringList closedBoxTexts_;
    QTimer staleModalCloser_;
    QPointer<QWidget> seenModal_;
    QElapsedTimer seenFor_;
};

// While it lives, the run leaves the boxes to the test that raises them.
class BoxesLeftToTest
{
public:
    explicit BoxesLeftToTest(ProgramRun& run)
        : run_(run)
    {
        run_.LeaveBoxesToTests();
    }
    ~BoxesLeftToTest() { run_.LeaveBoxesToTests(false); }
    BoxesLeftToTest(const BoxesLeftToTest&) = delete;
    BoxesLeftToTest& operator=(const BoxesLeftToTest&) = delete;

private:
    ProgramRun& run_;
};
