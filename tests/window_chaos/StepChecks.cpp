/*
 * Watches the program from inside its own event loop during a chaos run and turns what it sees
 * into one line per fault. A heartbeat timer measures stalls, notes when a modal window or menu
 * was last open and samples the access token; Check() then gathers the stalls and looks at
 * requests, windows and nested loops. Start() must come before the first check, as all times count
 * from its clock. EndSession() marks what belongs to the old session, and later checks hold the
 * program to that.
 */
#include "StepChecks.h"

#include "LoopbackService.h"
#include "ScreenActions.h"

#include "api/Norvaneapi.h"
#include "app/LoginDlg.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QWidget>

#include <unistd.h>

namespace {

// Also the precision of the modal and token times, and part of every gap measured: a healthy loop
// shows gaps of about 50 ms, not 0.
constexpr int kBeatMs = 50;

// A box of the sign-in window, such as the reason a log-out shows over it.
bool BelongsTo(const QWidget* window, const QWidget* login)
{
    // The order of the tests matters: a null login or a window without a parent ends the
    // expression before anything is dereferenced.
    return login && window->parentWidget() && window->parentWidget()->window() == login;
}

} // namespace

StepChecks::StepChecks(LoopbackService& service, int stallMs)
    : service_(service)
    , stallMs_(stallMs)
{
    connect(&heartbeat_, &QTimer::timeout, this, &StepChecks::Beat);
}

void StepChecks::Start()
{
    clock_.start();
    lastBeatMs_ = 0;
    heartbeat_.start(kBeatMs);
}

void StepChecks::Beat()
{
    const qint64 now = clock_.elapsed();
    // The timer fires only when a loop, nested or not, handles events. With a limit of 1000 ms,
    // beats at 200 and 1500 give a gap of 1300 and so one stall.
    const qint64 gap = now - lastBeatMs_;
    lastBeatMs_ = now;
    longestStallMs_ = qMax(longestStallMs_, gap);
    if (gap > stallMs_) {
        ++stalls_;
        stallLines_.append(QStringLiteral("the event loop ran no timer for %1 ms").arg(gap));
    }
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        modalSeenMs_ = now;
    // When the log-out drops the token, to within a beat.
    NoteProgramToken();
}

QStringList StepChecks::Check(const QVector<RunningStep>& running)
{
    // Takes the lines and leaves the list empty, so each stall is reported once.
    QStringList faults = std::exchange(stallLines_, {});
    if (!MainWindow::ExistingInstance())
        faults.append(QStringLiteral("the main window is gone"));
    faults += CheckRequests();
    faults += CheckWindows();
    faults += CheckNestedLoops(running);
    return faults;
}

QStringList StepChecks::EndSession()
{
    // Sampled before the ledger closes the session, so that a token dropped since the last beat
    // still gets its time.
    NoteProgramToken();
    const QStringList faults = tokens_.EndSession(service_.takeRequests(), LoopbackService::clockMs());
    MainWindow* main = MainWindow::ExistingInstance();
    const QWidget* login = main ? main->GetLoginDlg() : nullptr;
    // Entries turn null when their window is destroyed or has been reported.
    endedWindows_.removeAll(nullptr);
    // Hidden windows are remembered too, since one could be shown again later.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != main && window != login && !qobject_cast<QMenu*>(window) && !BelongsTo(window, login) &&
            !endedWindows_.contains(window))
            endedWindows_.append(window);
    ++session_;
    return faults;
}

void StepChecks::NoteProgramToken()
{
    tokens_.NoteProgramToken(Norvaneapi::GetAccessToken().toUtf8(), LoopbackService::clockMs());
}

QStringList StepChecks::CheckRequests()
{
    NoteProgramToken();
    return tokens_.Check(service_.takeRequests());
}

QStringList StepChecks::CheckWindows()
{
    QStringList faults;
    for (QPointer<QWidget>& window : endedWindows_) {
        if (window && window->isVisible()) {
            faults.append(
                QStringLiteral("%1 of an ended session shows in session %2").arg(DescribeWidget(window)).arg(session_));
            window = nullptr; // one report a window
        }
    }
    return faults;
}

QStringList StepChecks::CheckNestedLoops(const QVector<RunningStep>& running)
{
    QStringList faults;
    const qint64 now = clock_.elapsed();
    // The steps run nested in one another: one below the run's own sign-in or log-out, which its
    // wait bounds, cannot return before that does.
    int held = 0;
    // Ends just past the last step that changes the session: with such a step at index 1 of three,
    // held is 2 and only the innermost step is checked.
    for (int i = 0; i < running.size(); ++i)
        if (running.at(i).changesSession)
            held = i + 1;
    for (int i = held; i < running.size(); ++i) {
        const RunningStep& nested = running.at(i);
        if (reportedSteps_.contains(nested.step))
            continue;
        // Both times must exceed the budget. For a step begun at 1000 and checked at 5000, a menu
        // last seen at 3500 still excuses it: only 1500 ms have passed since.
        if (now - nested.startedMs > StepBudgetMs && now - modalSeenMs_ > StepBudgetMs) {
            faults.append(QStringLiteral("step %1 runs a nested event loop for %2 ms with no modal window or menu")
                              .arg(nested.step)
                              .arg(now - nested.startedMs));
            reportedSteps_.insert(nested.step);
        }
    }
    return faults;
}

qint64 ResidentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field counts resident pages: 25000 pages of 4096 bytes give 100000 KiB. An
    // unreadable file gives 0.
    return fields.size() > 1 ? fields.at(1).toLongLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}
