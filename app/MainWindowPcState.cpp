// The main window's part in presence: whether the member is at the PC, reported on change, and the
// presence of the other members of every team, polled.
#include "MainWindow.h"

#include "ChangeViewWidget.h"
#include "HeadWidget.h"
#include "LogOutReason.h"
#include "TeamDirectoryLoader.h"
#include "TrayManager.h"
#include "api/ApiCallbackCast.h"

#include "common/foundation/Log.h"
#include "common/foundation/SystemState.h"
#include "common/foundation/UserConfig.h"
#include "common/session/TeamPool.h"
#include "platform/SessionEvents.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QTimerEvent>

namespace {

MainWindow::PcTimings timings;

// The number of failed reachability tests after a wake-up that still lead to another one.
constexpr int ResumeAttemptsBeforeLogOut = 10;

} // namespace

void MainWindow::SetPcTimings(const PcTimings& newTimings)
{
    timings = newTimings;
}

const MainWindow::PcTimings& MainWindow::GetPcTimings()
{
    return timings;
}

void MainWindow::StartSessionTimers()
{
    StartPcStateTimer();
    RestartPresencePoll();
    if (teamRefreshTimer_)
        killTimer(teamRefreshTimer_);
    teamRefreshTimer_ = startTimer(timings.teamRefreshMs, Qt::CoarseTimer);
}

void MainWindow::StopSessionTimers()
{
    for (int* id : {&pcStateTimer_, &presenceTimer_, &teamRefreshTimer_}) {
        if (*id)
            killTimer(*id);
        *id = 0;
    }
}

void MainWindow::StartPcStateTimer()
{
    if (pcStateTimer_)
        killTimer(pcStateTimer_);
    pcStateTimer_ = startTimer(timings.checkMs, Qt::CoarseTimer);
    int minutes = 3;
    if (UserConfig* account = GetUserConfig()) {
        minutes = account->GetSystemIdleCheckMin();
        // The setting reads 3 while it is absent or 0; storing it makes the default visible.
        account->SetSystemIdleCheckMin(minutes);
    }
    SetIdleThreshold(IdleThresholdSeconds(minutes));
}

void MainWindow::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == pcStateTimer_)
        CheckPcState(false);
    else if (event->timerId() == presenceTimer_)
        PollPresence();
    else if (event->timerId() == teamRefreshTimer_)
        OnUpdateTeamAll();
    QMainWindow::timerEvent(event);
}

void MainWindow::CheckPcState(bool quiet)
{
    if (!signedIn_)
        return;
    const UserConfig* account = GetUserConfig();
    PcStateInput input;
    input.idleSeconds = GetLastInputSec_Win();
    input.idleThreshold = idleThreshold_;
    input.autoLockMinutes = account ? account->GetAutoLockTime() : 0;
    input.appLocked = locked_;
    input.reportedActive = reportedActive_;
    input.screenSaver = IsScreenSaverOrLocked();
    input.flags = awayFlags_;
    const PcStateDecision decision = DecidePcState(input);

    if (decision.startAppLock)
        QTimer::singleShot(timings.lockSoonMs, this, &MainWindow::OnStartAppLock);
    awayFlags_ = decision.flags;
    reportedActive_ = decision.reportedActive;
    if (decision.report != PcStateDecision::NoReport)
        ReportPcState(decision.report, quiet);
}

void MainWindow::ReportPcState(int state, bool quiet)
{
    put_events_Arg arg;
    arg.state = state;
    arg.flag = quiet;
    api_.put_events(arg, this, Callback(&MainWindow::_put_events_finished_callback));
}

void MainWindow::_put_events_finished_callback(void* context, put_events_Ret* ret)
{
    auto* self = static_cast<MainWindow*>(context);
    if (self->trayManager_)
        self->trayManager_->ChangeTrayIcon();
    if (ret->code != 0)
        return;
    const QString cause = self->reportedActive_ ? QString() : QLatin1String(" cuase") + AwayCauseText(self->awayFlags_);
    WriteLog(1, QStringLiteral("MainWindow::_put_events_finished_callback"),
             "req state[%d], resp state[%d] Online[%d]%ls", ret->arg.state, ret->state, int(self->reportedActive_),
             cause.utf16());
    // A state the event server did not take is not the member's presence; nor is an active state
    // whose answer comes after the session ended (it would follow the log-out's away report).
    if (ret->state != ret->arg.state || (!self->signedIn_ && ret->arg.state != 0))
        return;
    self->UpdatePcStatus(PresenceText(ret->state), 0);

    const UserConfig* account = GetUserConfig();
    const bool hidden = self->awayFlags_.screenSaver || self->awayFlags_.sessionLocked;
    if (!account || !account->GetNotifyPCStatus() || ret->arg.flag || hidden || !self->trayManager_)
        return;
    const QString text = ret->state == 1 ? tr("It is switched to the desktop notification state.")
                                         : tr("It is switched to the mobile notification state.");
    self->trayManager_->BaloonTrayIcon(tr("Notice"), text, 1, TrayManager::BalloonMs);
}

bool MainWindow::UpdatePcStatus(const QString& status, int reason)
{
    put_user_pcstatus_Arg arg;
    arg.pc = status;
    arg.spare1 = 0;
    arg.spare2 = reason;
    if (api_.put_user_pcstatus(arg, this, Callback(&MainWindow::_put_user_pcstatus_finished_callback)))
        return true;
    WriteLog(1, QStringLiteral("MainWindow::UpdatePcStatus"), "status[%ls], reason[%d] false", status.utf16(), reason);
    return false;
}

void MainWindow::_put_user_pcstatus_finished_callback(void* context, put_user_pcstatus_Ret* ret)
{
    auto* self = static_cast<MainWindow*>(context);
    emit self->sig_LogoutApiComplete();
    if (ret->code != 0)
        return;
    if (self->signedIn_)
        self->reportedPcStatus_ = ret->arg.pc;
    self->ApplyReportedPcStatus(QStringLiteral("MainWindow::_put_user_pcstatus_finished_callback"));
    if (self->signedIn_ && self->changeView_)
        self->changeView_->RepaintLists();
}

// The answer to our own report can come before the teams are loaded, so it is given again to every
// team once they are.
void MainWindow::ApplyReportedPcStatus(const QString& caller)
{
    if (reportedPcStatus_.isEmpty())
        return;
    TeamPool* pool = TeamPool::GetInstance();
    const quint64 me = HeadWidget::GetInstance()->GetMyUserIndex();
    QVector<team_info> teams;
    pool->GetTeamList(teams);
    for (const team_info& team : qAsConst(teams))
        pool->SetPresence(team.index, me, reportedPcStatus_, caller);
}

void MainWindow::RestartPresencePoll()
{
    if (presenceTimer_)
        killTimer(presenceTimer_);
    presenceTimer_ = startTimer(timings.presenceMs, Qt::CoarseTimer);
    PollPresence();
}

void MainWindow::PollPresence()
{
    if (!signedIn_)
        return;
    QVector<team_info> teams;
    TeamPool::GetInstance()->GetTeamList(teams);
    for (const team_info& team : qAsConst(teams)) {
        get_user_pcstatus_team_change_Arg arg;
        arg.team = team.index;
        arg.time = team.spare3;
        if (reportedActive_)
            arg.pc = PresenceText(1);
        api_.get_user_pcstatus_team_change(arg, this,
                                           Callback(&MainWindow::_get_user_pcstatus_team_change_finished_callback));
    }
}

void MainWindow::_get_user_pcstatus_team_change_finished_callback(void* context, get_user_pcstatus_team_change_Ret* ret)
{
    auto* self = static_cast<MainWindow*>(context);
    if (!self->signedIn_ || ret->code != 0)
        return;
    TeamPool* pool = TeamPool::GetInstance();
    team_info* team = pool->FindTeam(ret->team_index);
    if (!team)
        return;
    team->spare3 = ret->time;
    pool->SetPresences(ret->team_index, ret->users,
                       QStringLiteral("MainWindow::_get_user_pcstatus_team_change_finished_callback"));
    if (self->IsDirectoryPending(*team)) {
        QVariantMap& later = self->laterPresences_[ret->team_index];
        for (auto it = ret->users.cbegin(); it != ret->users.cend(); ++it)
            later.insert(it.key(), it.value());
    }
    self->CheckMyPresence(ret->team_index);
    self->RepaintUserViews();
}

void MainWindow::CheckMyPresence(quint64 team)
{
    if (!reportedActive_)
        return;
    const quint64 me = HeadWidget::GetInstance()->GetMyUserIndex();
    if (TeamPool::GetInstance()->GetUserPresence(team, me) != QLatin1String("off_line"))
        return;
    reportedActive_ = false;
    CheckPcState(true);
}

void MainWindow::RepaintUserViews()
{
    if (!signedIn_)
        return;
    if (changeView_)
        changeView_->RepaintLists();
    HeadWidget::GetInstance()->RefreshProfileDlgs();
}

// ---- Session notices

void MainWindow::OnSessionLockChanged(bool sessionLocked)
{
    WriteLog(1, QStringLiteral("MainWindow::nativeEvent"), "session %s", sessionLocked ? "lock" : "unlock");
    const UserConfig* account = GetUserConfig();
    if (signedIn_ && !locked_ && account && account->GetAutoLockTime() > 0)
        QTimer::singleShot(sessionLocked ? timings.lockAfterSessionMs : timings.lockSoonMs, this,
                           &MainWindow::OnStartAppLock);
    awayFlags_.sessionLocked = sessionLocked;
    CheckPcState(false);
}

void MainWindow::OnSystemSuspend(bool suspending)
{
    WriteLog(1, QStringLiteral("MainWindow::nativeEvent"), "power [%s]", suspending ? "suspend" : "resume");
    if (suspending) {
        Norvaneapi::suspend_ = true;
        const UserConfig* account = GetUserConfig();
        if (signedIn_ && !locked_ && account && account->GetAutoLockTime() > 0)
            OnStartAppLock();
        awayFlags_.suspended = true;
        CheckPcState(false);
        // The away report goes out before the system sleeps.
        QEventLoop flush;
        QTimer::singleShot(timings.suspendFlushMs, &flush, &QEventLoop::quit);
        flush.exec(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    if (!Norvaneapi::suspend_)
        return;
    awayFlags_.suspended = false;
    CheckPcState(false);
    Norvaneapi::suspend_ = false;
    QTimer::singleShot(timings.resumeRetryMs, this, &MainWindow::OnResumeRefresh);
}

void MainWindow::OnDisplayState(int state)
{
    if (state == SessionEvents::DisplayDimmed)
        return;
    WriteLog(1, QStringLiteral("MainWindow::nativeEvent"),
             state == SessionEvents::DisplayOff ? "display off" : "display on");
    awayFlags_.displayOff = state == SessionEvents::DisplayOff;
    CheckPcState(false);
}

void MainWindow::OnResumeRefresh()
{
    WriteLog(1, QStringLiteral("MainWindow::OnResumeRefresh"), "init:%d", int(signedIn_));
    if (!signedIn_) {
        Norvaneapi::suspend_ = false;
        return;
    }
    if (resumeAttempts_ > ResumeAttemptsBeforeLogOut) {
        resumeAttempts_ = 0;
        Norvaneapi::suspend_ = false;
        StartLogOut(lr_disconnected);
        return;
    }
    CheckConnection(Norvaneapi::GetAuthHost(), [this](bool reachable) {
        if (!signedIn_)
            return;
        if (reachable) {
            resumeAttempts_ = 0;
            RefreshAll();
            return;
        }
        ++resumeAttempts_;
        QTimer::singleShot(timings.resumeRetryMs, this, &MainWindow::OnResumeRefresh);
    });
}
