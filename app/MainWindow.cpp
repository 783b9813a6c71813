#include "MainWindow.h"

#include "AppShell.h"
#include "ApplicationKey.h"
#include "ChangeViewWidget.h"
#include "ConnectionProbe.h"
#include "HeadWidget.h"
#include "InformationBox.h"
#include "LogOutReason.h"
#include "LoginDlg.h"
#include "TeamDirectoryLoader.h"
#include "TrayManager.h"
#include "api/ApiCallbackCast.h"

#include "chat/QuickChatWidget.h"
#include "chat/RoomListDlg.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/FileHold.h"
#include "common/foundation/FolderHelpers.h"
#include "common/foundation/GlobalConfig.h"
#include "common/foundation/Log.h"
#include "common/foundation/ReentryGuard.h"
#include "common/foundation/TimeFormat.h"
#include "common/foundation/UserConfig.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/FileTypeIcons.h"
#include "common/widgets/MagnetFrame.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/WindowPlacement.h"
#include "custom/CustomData.h"
#include "directory/DepartmentDlg.h"
#include "platform/Registry.h"
#include "platform/SessionEvents.h"
#include "platform/SystemTray.h"
#include "settings/NotifyWidget.h"
#include "transfer/P2P_SessionWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMutex>
#include <QProcess>
#include <QSessionManager>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

namespace {

std::atomic<int> modalRetryMs{MainWindow::DefaultModalRetryMs};
std::atomic<int> afterLogOutMs{MainWindow::DefaultAfterLogOutMs};
std::atomic<int> sessionOutWaitMs{MainWindow::DefaultSessionOutWaitMs};

// The local address of the last reachability test, also read by the event thread.
QMutex localIpMutex;
QString localIp;

QString ProductName()
{
    const EditionConfig* edition = GetEditionConfig();
    return edition ? edition->GetProductName() : QString();
}

} // namespace

MainWindow* MainWindow::GetInstance()
{
    MainWindow* window = Prepare();
    window->AttachToDesktop();
    return window;
}

MainWindow* MainWindow::Prepare()
{
    if (!instance_)
        instance_ = new MainWindow();
    return instance_;
}

void MainWindow::SetLogOutDelays(int modalRetry, int afterLogOut, int sessionOutWait)
{
    modalRetryMs = modalRetry;
    afterLogOutMs = afterLogOut;
    sessionOutWaitMs = sessionOutWait;
}

MainWindow::MainWindow()
    : QMainWindow(nullptr)
{
    instance_ = this;
    AppShell::Register();
    setCentralWidget(HeadWidget::GetInstance());
    Norvaneapi::SetMainWindow(this);
    InitActions();
    setStyleSheet(QStringLiteral("QMainWindow{border: 1px solid white;}"));
    PixPool::GetInstance()->LoadEmoji();
    InitFileTypeIcons();
    // The main window is the anchor the session's windows dock to.
    new MagnetFrame(this);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &MainWindow::OnSystemSessionOut, Qt::DirectConnection);
    setMinimumSize(ScaleByDpi(610), ScaleByDpi(460));
    resize(ScaleByDpi(900), ScaleByDpi(600));
    setWindowTitle(ProductName());

    directoryLoader_ = new TeamDirectoryLoader(this);
    connect(directoryLoader_, &TeamDirectoryLoader::sig_TeamApplied, this, &MainWindow::OnTeamDirectoryApplied);
    trayManager_ = new TrayManager(this);
    built_ = true;
}

void MainWindow::AttachToDesktop()
{
    // A call made while the window is still being built attaches nothing: its builder's call does.
    if (attached_ || !built_)
        return;
    attached_ = true;
    StartKeyHook();
    GAnalyticsInitialize();
    trayManager_->Initialize(this);
    SessionEvents* session = SessionEvents::Instance();
    connect(session, &SessionEvents::sig_SessionLock, this, &MainWindow::OnSessionLockChanged);
    connect(session, &SessionEvents::sig_Suspend, this, &MainWindow::OnSystemSuspend);
    connect(session, &SessionEvents::sig_Display, this, &MainWindow::OnDisplayState);
    session->Start();
}

MainWindow::~MainWindow()
{
    WaitForMainHandle();
    KeyHook_Finalize();
    delete loginDlg_;
    PixPool::ReleaseInstance();
    TeamPool::ReleaseInstance();
    if (instance_ == this)
        instance_ = nullptr;
}

LoginDlg* MainWindow::GetLoginDlg() const
{
    return loginDlg_;
}

ChangeViewWidget* MainWindow::GetChangeView() const
{
    return changeView_;
}

NotifyWidget* MainWindow::GetNotifyWidget() const
{
    return notifyWidget_;
}

void MainWindow::ShowLogin(LoginDlg* prepared)
{
    std::unique_ptr<LoginDlg> ready(prepared);
    if (signedIn_ || !TryEnter(showLoginBusy_))
        return;
    ReentryGuard guard(&showLoginBusy_);
    restoreLayoutPending_ = true;
    if (loginDlg_) {
        if (loginDlg_->isVisible()) {
            loginDlg_->activateWindow();
            return;
        }
        DeleteLoginDlg();
    }
    GlobalConfig* config = CreateGlobalConfig();
    if (!config->GetPrevExecute()) {
        // The tray helper runs once per installation: it only has to make the icon visible once.
        auto* helper = new QProcess(this);
        // Its lines are debug output, as the program's own.
        helper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(helper, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), helper, &QObject::deleteLater);
        helper->start(QStringLiteral("%0/Traywick").arg(GetModuleDir()), {GetModuleFileNameOnly()},
                      QIODevice::ReadWrite);
        config->SetPrevExecute(true);
    }
    loginDlg_ = ready ? ready.release() : new LoginDlg;
    loginDlg_->setAttribute(Qt::WA_DeleteOnClose);
    loginDlg_->show();
    loginDlg_->activateWindow();
    WriteMainHandle();
}

// The sign-in window shows at every log-out and tray click: the handle, which stays the same while
// the window lives, is written only when it is not there yet.
void MainWindow::WriteMainHandle()
{
    const quint32 handle = quint32(winId());
    const QString keyPath = ApplicationKeyPath();
    // One write at a time, so the last handle is the one that stays.
    WaitForMainHandle();
    mainHandleWrite_ = std::async(std::launch::async, [handle, keyPath] {
        const auto key = OpenRegistryKey(keyPath);
        const QVariant stored = key->value(QStringLiteral("mainHandle"));
        if (stored.isValid() && stored.toUInt() == handle)
            return;
        key->setValue(QStringLiteral("mainHandle"), handle);
    });
}

void MainWindow::WaitForMainHandle()
{
    if (mainHandleWrite_.valid())
        mainHandleWrite_.get();
}

void MainWindow::DeleteLoginDlg()
{
    // The window may be the caller (its menu's "Quit"), so it goes once control is back in the loop.
    if (loginDlg_) {
        loginDlg_->hide();
        loginDlg_->deleteLater();
    }
    loginDlg_ = nullptr;
}

void MainWindow::OnSignedIn(const QString& id, bool lockAtStart)
{
    WriteLog(1, QStringLiteral("id"), "[%ls]", id.utf16());
    Start(id, lockAtStart);
}

void MainWindow::Start(const QString& id, bool lockAtStart)
{
    // A log-out still finishing belongs to the session before this one.
    logoutReason_ = lr_none;
    userId_ = id;
    SessionStore::GetInstance()->BeginSession(id);
    GAnalyticsSetUserId(HashHex(id, QCryptographicHash::Sha256));
    RemoveEarlierUnheldFilesInBackground(GetClipCacheDir());

    HeadWidget* head = HeadWidget::GetInstance();
    head->SetLogOutEnabled(false);
    head->Start();
    signedIn_ = true;
    reportedActive_ = false;
    reportedPcStatus_.clear();

    const UserConfig* account = GetUserConfig();
    lockAtStart = lockAtStart && account && account->GetAutoLockTime() > 0;
    if (loginDlg_) {
        if (lockAtStart)
            OnStartAppLock();
        else
            loginDlg_->hide();
    }
    WriteMainHandle();
    CreateChangeView();
    CreateNotifyWidget();
    if (const EditionConfig* edition = GetEditionConfig())
        P2P_SessionWidget::GetInstance()->Listen(quint16(edition->p2pPort));
    QuickChatWidget::GetInstance();
    if (EditionConfig* edition = GetEditionConfig())
        edition->GetCustomData()->StartCallMonitor();
    head->SetLogOutEnabled(true);
    head->RestartFeedScrollTimers();

    StartSessionTimers();
    GetNorvaneNotice();
    // A member who is present is reported active at once, without a balloon.
    CheckPcState(true);
    trayManager_->ChangeTrayIcon();
    if (signedIn_)
        RequestTeams(!lockAtStart, false);
}

void MainWindow::CreateChangeView()
{
    if (changeView_)
        return;
    changeView_ = new ChangeViewWidget;
    changeView_->setAttribute(Qt::WA_DeleteOnClose);
    new MagnetFrame(changeView_);
    RoomListDlg::SetOfSession(changeView_->GetRoomListDlg());
    DepartmentDlg::SetOfSession(changeView_->GetDepartmentDlg());
}

void MainWindow::CreateNotifyWidget()
{
    if (notifyWidget_)
        return;
    notifyWidget_ = new NotifyWidget;
    notifyWidget_->setAttribute(Qt::WA_DeleteOnClose);
    connect(notifyWidget_, &NotifyWidget::sig_updateNews, this, &MainWindow::OnUpdateNewsCount);
}

void MainWindow::RestoreLayout()
{
    const UserConfig* account = GetUserConfig();
    const QSize standard(ScaleByDpi(900), ScaleByDpi(600));
    if (!account || !account->GetMaintainLayout()) {
        resize(standard);
        return;
    }
    const QByteArray geometry = account->GetMainWindowGeometry();
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        resize(standard);
    const QByteArray state = account->GetMainWindowState();
    if (!state.isEmpty() && restoreState(state))
        resize(size());
}

// ---- Window events

void MainWindow::showEvent(QShowEvent* event)
{
    if (!signedIn_)
        return;
    if (locked_) {
        hide();
        return;
    }
    QMainWindow::showEvent(event);
    if (restoreLayoutPending_) {
        restoreLayoutPending_ = false;
        RestoreLayout();
    }
    if (changeView_ && MagnetFrame::IsAttached(changeView_))
        ShowChangeView(false, false);
    HeadWidget::GetInstance()->show();
}

void MainWindow::hideEvent(QHideEvent* event)
{
    UserConfig* account = GetUserConfig();
    if (TeamPool::GetInstance()->HasTeams() && account && account->GetMaintainLayout()) {
        account->SetMainWindowState(saveState());
        account->SetMainWindowGeometry(saveGeometry());
    }
    QMainWindow::hideEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing never ends the program; the tray and the hot keys bring the window back. Without a
    // notification area nothing could, so the window only goes down into the task bar.
    event->ignore();
    if (SystemTray::Current().IsAvailable())
        hide();
    else
        showMinimized();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    event->ignore();
}

// ---- Failure events and log-out

bool MainWindow::event(QEvent* event)
{
    if (event->type() == WindowMessageEvent::EventType) {
        const auto* message = static_cast<WindowMessageEvent*>(event);
        if (message->Message() == kQuickChatHotKey || message->Message() == kMainHotKey)
            OnHotKey(message->Message(), message->Time());
        else
            OnWindowMessage(message->Message());
        return true;
    }
    if (event->type() == CustomEventNotify::EventType) {
        const int reason = static_cast<CustomEventNotify*>(event)->reason;
        const auto forgetAutomaticSignIn = [] {
            if (GlobalConfig* config = GetGlobalConfig()) {
                config->SetToken(QString());
                config->SetAutoLogin(false);
            }
        };
        switch (reason) {
        case nr_event_failed:
        case nr_network_failed:
            StartLogOut(lr_disconnected);
            break;
        case nr_password_changed:
            forgetAutomaticSignIn();
            StartLogOut(lr_password_changed);
            break;
        case nr_user_dropped:
            forgetAutomaticSignIn();
            StartLogOut(lr_dropped);
            break;
        default:
            break;
        }
    }
    return QMainWindow::event(event);
}

void MainWindow::StartLogOut(int reason)
{
    // A log-out already under way keeps its reason; a later failure only finds the session gone.
    if (signedIn_ || logoutReason_ == lr_none || reason == lr_quit)
        logoutReason_ = reason;
    WriteLog(1, QStringLiteral("MainWindow::StartLogOut"), "[reason:%d]", reason);
    busy_ = true;
    ReentryGuard guard(&busy_);

    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        logoutReason_ = reason;
        QTimer::singleShot(modalRetryMs.load(), this, &MainWindow::OnStartLogOut);
        return;
    }
    if (loginDlg_ && loginDlg_->isVisible() && reason != lr_quit)
        loginDlg_->ResetToSignIn();

    if (!signedIn_) {
        if (reason == lr_quit) {
            TearDownSession();
            Quit();
        }
        return;
    }
    TearDownSession();
    // The steps below belong to this log-out: a sign-in meanwhile (or another log-out after it) makes
    // them stale.
    const quint64 signedOut = SessionStore::GetInstance()->GetGeneration();
    CheckConnection(Norvaneapi::GetAuthHost(), [this, reason, signedOut](bool reachable) {
        if (!SessionStore::GetInstance()->IsCurrent(signedOut))
            return;
        if (!reachable) {
            AfterLogOut(reason, QStringLiteral("MainWindow::StartLogOut"));
            return;
        }
        ReportAwayAtLogOut();
        QTimer::singleShot(afterLogOutMs.load(), this, [this, signedOut] {
            if (logoutReason_ != lr_none && SessionStore::GetInstance()->IsCurrent(signedOut))
                AfterLogOut(logoutReason_, QStringLiteral("MainWindow::OnAfterLogOut"));
        });
    });
}

void MainWindow::OnStartLogOut()
{
    StartLogOut(logoutReason_);
}

void MainWindow::AfterLogOut(int reason, const QString& caller)
{
    WriteLog(1, QStringLiteral("MainWindow::AfterLogOut"), "from %ls [reason:%d]", caller.utf16(), reason);
    logoutReason_ = lr_none;
    if (reason == lr_quit) {
        Quit();
        return;
    }
    Norvaneapi::SetAccessToken(QString());
    Norvaneapi::SetTokenType(QString());
    Norvaneapi::SetRefreshToken(QString());
    Norvaneapi::SetExpiresIn(0);
    api_.Clear();
    ShowLogin();
    const QString message = LogOutMessage(reason);
    if (!message.isEmpty())
        ShowInformation(loginDlg_, message);
}

void MainWindow::Quit()
{
    trayManager_->RemoveTrayIcon();
    DeleteLoginDlg();
    QCoreApplication::quit();
}

void MainWindow::TearDownSession()
{
    if (signedIn_) {
        userId_.clear();
        SessionStore::GetInstance()->EndSession();
    }
    signedIn_ = false;
    locked_ = false;
    qApp->removeEventFilter(this);
    reportedActive_ = false;
    reportedPcStatus_.clear();
    teamPageOpened_ = false;
    directoryLoader_->Clear();
    laterPresences_.clear();
    directoryAsked_.clear();
    StopSessionTimers();
    // Replies still on their way for this session are dropped; the away report goes out afresh.
    api_.Clear();

    HeadWidget* head = HeadWidget::GetInstance();
    head->Stop();
    MagnetFrame::ClearAll();
    CloseSessionWindows();
    hide();
    PixPool::GetInstance()->ClearCache();
    TeamPool::GetInstance()->Clear();
    if (EditionConfig* edition = GetEditionConfig())
        edition->GetCustomData()->StopCallMonitor();
    head->SetLogOutEnabled(false);
    trayManager_->ChangeTrayIcon();
}

void MainWindow::CloseSessionWindows()
{
    HeadWidget::GetInstance()->CloseChildWindows();
    if (changeView_)
        changeView_->ForceClose();
    changeView_ = nullptr;
    RoomListDlg::SetOfSession(nullptr);
    DepartmentDlg::SetOfSession(nullptr);
    if (notifyWidget_)
        notifyWidget_->ForceClose();
    notifyWidget_ = nullptr;
    QuickChatWidget::DestroyInstance();
    P2P_SessionWidget::ReleaseInstance();
    CloseRemainingWindows();
}

void MainWindow::CloseRemainingWindows()
{
    // Whatever else the session opened (editors, profile cards, viewers, downloads, menus) closes with
    // it; the program's own windows stay.
    // Those a lock hid close as well, and no later unlock brings them back.
    disconnect(this, &MainWindow::sig_unLock, nullptr, nullptr);
    QList<QPointer<QWidget>> windows = std::exchange(hiddenByLock_, {});
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            windows << window;
    for (const QPointer<QWidget>& window : windows) {
        if (!window || window == this || window == loginDlg_ || SystemTray::IsTrayIconWindow(window))
            continue;
        window->close();
        // A window that refuses its close is still of the session: it goes out of sight.
        if (window)
            window->hide();
    }
}

void MainWindow::ReportAwayAtLogOut()
{
    put_events_Arg arg;
    arg.state = 0;
    arg.flag = true; // quiet: no balloon for this report
    api_.put_events(arg, this, Callback(&MainWindow::_put_events_finished_callback));
}

void MainWindow::OnToken()
{
    WriteLog(1, QStringLiteral("MainWindow::OnToken"), "init:%d", int(signedIn_));
    if (signedIn_)
        api_.get_token(get_token_Arg(), this, Callback(&MainWindow::_get_token_finished_callback));
}

void MainWindow::_get_token_finished_callback(void* context, get_token_Ret* ret)
{
    auto* self = static_cast<MainWindow*>(context);
    if (ret->code != 401)
        return;
    post_token_Arg arg;
    arg.spare = self->userId_;
    arg.refresh_token = Norvaneapi::GetRefreshToken();
    if (!self->api_.post_token(arg, self, Callback(&MainWindow::_post_token_finished_callback))) {
        WriteLog(1, QStringLiteral("MainWindow::_post_token_finished_callback"), "[ERROR] GET TOKEN");
        self->StartLogOut(lr_token_failed);
    }
}

void MainWindow::_post_token_finished_callback(void* context, post_token_Ret* ret)
{
    if (ret->code == 0 && !ret->access_token.isEmpty())
        return;
    WriteLog(1, QStringLiteral("MainWindow::_post_token_finished_callback"), "[ERROR] GET TOKEN");
    static_cast<MainWindow*>(context)->StartLogOut(lr_token_failed);
}

void MainWindow::OnSystemSessionOut(QSessionManager& manager)
{
    const auto items = [](const QStringList& list) {
        QString text;
        for (const QString& item : list)
            text += QStringLiteral("(%0)").arg(item);
        return text;
    };
    WriteLog(1, QStringLiteral("MainWindow::OnSystemSessionOut"),
             "[id:%ls, key:%ls, Interaction:%d, ErrorInteraction:%d, hint:%d, phase2:%d, restarts:%ls, discards:%ls]",
             manager.sessionId().utf16(), manager.sessionKey().utf16(), int(manager.allowsInteraction()),
             int(manager.allowsErrorInteraction()), int(manager.restartHint()), int(manager.isPhase2()),
             items(manager.restartCommand()).utf16(), items(manager.discardCommand()).utf16());
    QEventLoop wait;
    connect(this, &MainWindow::sig_LogoutApiComplete, &wait, &QEventLoop::quit);
    QTimer::singleShot(sessionOutWaitMs.load(), &wait, &QEventLoop::quit);
    StartLogOut(lr_quit);
    close();
    if (changeView_)
        changeView_->ForceClose();
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

// ---- Reachability

void MainWindow::CheckConnection(const QString& host, std::function<void(bool)> done)
{
    ConnectionProbe::Start(host, quint16(Norvaneapi::GetServicePort()), this,
                           [done = std::move(done)](bool reachable, const QString& local) {
                               if (reachable) {
                                   QMutexLocker lock(&localIpMutex);
                                   localIp = local;
                               }
                               done(reachable);
                           });
}

QString MainWindow::GetLocalIp()
{
    QMutexLocker lock(&localIpMutex);
    return localIp;
}
