#include "ChaosRun.h"

#include "MemoryFigures.h"
#include "ProgramSession.h"
#include "ScreenActions.h"
#include "ServiceActions.h"
#include "SessionFixture.h"

#include "app/MainWindow.h"
#include "common/session/TeamPool.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMenu>
#include <QTimer>

#include <array>
#include <cstdio>

namespace {

struct Member
{
    const char* login;
    quint64 user;
};
constexpr std::array<Member, 2> kMembers{{{"demo", SessionFixture::DemoUser}, {"mina", 1002}}};
// From this step on the resident memory should stay flat.
constexpr int kWarmUpSteps = 200;
constexpr int kMemoryLineSteps = 500;

void Line(const QString& text)
{
    std::fprintf(stdout, "%s\n", qPrintable(text));
    std::fflush(stdout);
}

} // namespace

ChaosRun::ChaosRun(const ChaosOptions& options, SessionFixture& service)
    : options_(options)
    , service_(service)
    , random_(options.seed)
    , checks_(service.service(), options.stallMs)
{}

quint64 ChaosRun::Me() const
{
    return kMembers[size_t(member_)].user;
}

int ChaosRun::Exec()
{
    Line(QStringLiteral("window_chaos: seed %1, %2 steps%3, stalls over %4 ms count (rerun with --seed %1)")
             .arg(options_.seed)
             .arg(options_.steps)
             .arg(options_.minutes > 0 ? QStringLiteral(", at most %1 minutes").arg(options_.minutes) : QString())
             .arg(options_.stallMs));
    checks_.Start();
    if (!SignIn()) {
        Fault(0, QStringLiteral("the first sign-in did not end"));
        return faults_;
    }
    QTimer::singleShot(0, this, &ChaosRun::Step);
    QApplication::exec();
    Line(
        QStringLiteral("window_chaos: seed %1, %2 steps, %3 faults, %4 sessions, %5 event-loop stalls (longest %6 ms), "
                       "resident memory %7 MiB after warm-up, %8 MiB at most")
            .arg(options_.seed)
            .arg(step_)
            .arg(faults_)
            .arg(sessions_)
            .arg(checks_.Stalls())
            .arg(checks_.LongestStallMs())
            .arg(warmRssKiB_ / 1024)
            .arg(peakRssKiB_ / 1024));
    return faults_;
}

void ChaosRun::Fault(int step, const QString& what)
{
    ++faults_;
    Line(QStringLiteral("FAULT after step %1: %2").arg(step).arg(what));
}

void ChaosRun::Step()
{
    if (windingDown_)
        return;
    for (const QString& fault : checks_.Check(running_))
        Fault(step_, fault);
    const qint64 rss = ResidentKiB();
    peakRssKiB_ = qMax(peakRssKiB_, rss);
    if (step_ == kWarmUpSteps)
        warmRssKiB_ = rss;
    if (step_ == kWarmUpSteps || (step_ > 0 && step_ % kMemoryLineSteps == 0))
        Line(QStringLiteral("step %1: %2").arg(step_).arg(MemoryFigures::Measure(service_.service()).Line()));
    const bool timeUp = options_.minutes > 0 && checks_.Now() > qint64(options_.minutes) * 60000;
    if (step_ >= options_.steps || timeUp) {
        WindDown();
        return;
    }
    const int step = ++step_;
    // The next step is due even if this one's action opens a nested event loop.
    QTimer::singleShot(StepGapMs, this, &ChaosRun::Step);
    running_.append({step, checks_.Now(), false});
    DoStep(step);
    for (int i = 0; i < running_.size(); ++i)
        if (running_.at(i).step == step)
            running_.remove(i);
}

void ChaosRun::DoStep(int step)
{
    const bool modalUp = QApplication::activeModalWidget() || QApplication::activePopupWidget();
    const bool signedOut = ProgramSignedOut();
    // The run's sign-in waits below the nested loops of later steps, so it may judge long after
    // its teams arrived; that they did is seen here.
    if (signingIn_ && MainWindow::GetInstance()->IsSessionStarted() && TeamPool::GetInstance()->HasTeams())
        signInArrived_ = true;
    if (signedIn_ && signedOut) {
        // The log-out the run started, or one from the screen, has ended.
        for (const QString& fault : checks_.EndSession())
            Fault(step, fault);
        // Signed out, every run is in the same state: what grows from one of these lines to the
        // next is kept across sessions.
        Line(
            QStringLiteral("step %1: signed out, %2").arg(step).arg(MemoryFigures::Measure(service_.service()).Line()));
        signedIn_ = false;
        logOutStartedMs_ = -1;
    }
    if (logOutStartedMs_ >= 0 && checks_.Now() - logOutStartedMs_ > SessionFixture::WaitMs) {
        Fault(step, QStringLiteral("the log-out has not ended after %1 ms").arg(checks_.Now() - logOutStartedMs_));
        logOutStartedMs_ = -1;
    }
    int roll = std::uniform_int_distribution<int>(0, 99)(random_);
    if (signedOut && !signingIn_ && !modalUp)
        roll = 99; // a person signs in again
    if (roll < (modalUp ? 40 : 55)) {
        ScreenAction action = PickScreenAction(random_);
        Line(QStringLiteral("step %1: %2").arg(step).arg(action.line));
        action.act();
    } else if (roll < 85) {
        Line(QStringLiteral("step %1: service: %2").arg(step).arg(ActAsService(service_.service(), Me(), random_)));
    } else if (roll < 97 || signingIn_ || (!signedOut && logOutStartedMs_ >= 0)) {
        faultedSignIn_ = faultedSignIn_ || signingIn_;
        Line(QStringLiteral("step %1: fault: %2").arg(step).arg(PlantFault(service_.service(), random_)));
    } else if (!signedOut) {
        // A log-out as the menu starts it; a later step finds it ended and signs in.
        if (std::bernoulli_distribution(0.5)(random_))
            member_ = 1 - member_;
        Line(QStringLiteral("step %1: log out, then sign in as %2")
                 .arg(step)
                 .arg(QLatin1String(kMembers[size_t(member_)].login)));
        logOutStartedMs_ = checks_.Now();
        MainWindow::GetInstance()->StartLogOut(2);
    } else {
        Line(QStringLiteral("step %1: sign in as %2").arg(step).arg(QLatin1String(kMembers[size_t(member_)].login)));
        running_.last().changesSession = true;
        if (!SignIn()) {
            // A fault the service gave the sign-in may end it in a log-out, which the next steps
            // see end like any other, or leave it at the team page (a garbled team list reads as
            // none); without one, a sign-in that stays half done is a fault.
            if (signInArrived_)
                Line(QStringLiteral("step %1: the sign-in's teams came while later steps ran").arg(step));
            else if (faultedSignIn_ && !MainWindow::GetInstance()->IsSessionStarted())
                Line(QStringLiteral("step %1: the sign-in ended in a log-out after a fault").arg(step));
            else if (faultedSignIn_)
                Line(QStringLiteral("step %1: the sign-in found no teams after a fault").arg(step));
            else
                Fault(step, QStringLiteral("the sign-in did not end"));
        }
    }
}

bool ChaosRun::SignIn()
{
    signingIn_ = true;
    faultedSignIn_ = false;
    signInArrived_ = false;
    service_.service().clearFaults();
    const bool started =
        SignInProgramAs(service_, QLatin1String(kMembers[size_t(member_)].login), SessionFixture::demoPassword(), 0);
    // Even a sign-in that failed may have begun a session, whose end the next steps must see.
    signedIn_ = true;
    if (started) {
        ++sessions_;
        MainWindow::GetInstance()->ShowChangeView(true, false);
    }
    signingIn_ = false;
    return started;
}

void ChaosRun::WindDown()
{
    if (windingDown_)
        return;
    windingDown_ = true;
    Line(QStringLiteral("winding down after step %1").arg(step_));
    auto* closer = new QTimer(this);
    const QDeadlineTimer bound(WindDownMs);
    connect(closer, &QTimer::timeout, this, [this, closer, bound] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            return;
        }
        if (!running_.isEmpty() && !bound.hasExpired())
            return;
        closer->stop();
        if (!running_.isEmpty())
            Fault(step_, QStringLiteral("%1 steps still run nested event loops at the end").arg(running_.size()));
        if (!ProgramSignedOut() && !SignOutProgram())
            Fault(step_, QStringLiteral("the last log-out did not end"));
        if (ProgramSignedOut())
            for (const QString& fault : checks_.EndSession())
                Fault(step_, fault);
        for (const QString& fault : checks_.Check({}))
            Fault(step_, fault);
        QApplication::exit(0);
    });
    closer->start(50);
}
