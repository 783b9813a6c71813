#pragma once

#include "ChaosOptions.h"
#include "StepChecks.h"

#include <QObject>
#include <QVector>

#include <random>

class SessionFixture;

// Drives the signed-in program at random for the options' steps: actions on the screen, the
// service's own actions and faults, log-outs and sign-ins as either demo member. Every step is one
// line on the output, from the seed's sequence; after each one the checks run. A step is started
// from a timer of its own before the previous one's action returns, so the run goes on inside the
// nested event loop of a modal window it leaves open.
class ChaosRun : public QObject
{
public:
    ChaosRun(const ChaosOptions& options, SessionFixture& service);
    // Runs to the end; the number of faults found.
    int Exec();

    // The pause between two steps, and the bound of closing what is left open at the end.
    static constexpr int StepGapMs = 10;
    static constexpr int WindDownMs = 30000;

private:
    void Step();
    void DoStep(int step);
    bool SignIn();
    void WindDown();
    void Fault(int step, const QString& what);
    quint64 Me() const;

    ChaosOptions options_;
    SessionFixture& service_;
    std::mt19937_64 random_;
    StepChecks checks_;
    QVector<RunningStep> running_;
    int step_ = 0;
    int faults_ = 0;
    int sessions_ = 0;
    bool signingIn_ = false;
    bool faultedSignIn_ = false;  // a fault was planted while the run's sign-in ran
    bool signInArrived_ = false;  // its session had its teams at some step
    qint64 logOutStartedMs_ = -1; // while a log-out the run started has not ended
    bool windingDown_ = false;
    bool signedIn_ = false;
    int member_ = 0; // index into the demo accounts
    qint64 warmRssKiB_ = 0;
    qint64 peakRssKiB_ = 0;
};
