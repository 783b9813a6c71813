#pragma once

#include "TokenLedger.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVector>

class LoopbackService;

// A step whose action has not returned yet: it runs a nested event loop (a modal window, a menu,
// a wait of the program's own) from which the later steps run.
struct RunningStep
{
    int step = 0;
    qint64 startedMs = 0;
    bool changesSession = false; // the run's own log-out and sign-in, bounded by their waits
};

// What must hold after every step of a chaos run. Each check returns one line per fault found.
class StepChecks : public QObject
{
public:
    // The longest a step's action may run a nested event loop with no modal window or menu open.
    static constexpr int StepBudgetMs = 3000;

    // stallMs: the longest the event loop may go without running a timer.
    StepChecks(LoopbackService& service, int stallMs);
    void Start();
    qint64 Now() const { return clock_.elapsed(); }

    QStringList Check(const QVector<RunningStep>& running);
    // At the end of a log-out: no window the session opened may show from now on (menus aside,
    // which the program keeps and fills anew), and the session's tokens may not be sent again.
    // Returns the faults among the session's last requests.
    QStringList EndSession();

    qint64 LongestStallMs() const { return longestStallMs_; }
    int Stalls() const { return stalls_; }

private:
    void Beat();
    void NoteProgramToken();
    QStringList CheckRequests();
    QStringList CheckWindows();
    QStringList CheckNestedLoops(const QVector<RunningStep>& running);

    LoopbackService& service_;
    const int stallMs_;
    QElapsedTimer clock_;
    QTimer heartbeat_;
    qint64 lastBeatMs_ = 0;
    qint64 modalSeenMs_ = 0;
    qint64 longestStallMs_ = 0;
    int stalls_ = 0;
    QStringList stallLines_;
    int session_ = 1;
    QList<QPointer<QWidget>> endedWindows_; // the windows the sessions that ended had opened
    TokenLedger tokens_;
    QSet<int> reportedSteps_;
};

// The program's resident memory in KiB.
qint64 ResidentKiB();
