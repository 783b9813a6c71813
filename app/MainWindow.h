#pragma once

#include "DoublePress.h"
#include "PcStateRules.h"

#include "api/Norvaneapi.h"
#include "common/widgets/WaitCursor.h"
#include "platform/KeyboardHook.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <future>
#include <optional>

class ChangeViewWidget;
class LoginDlg;
class NotifyWidget;
class QSessionManager;
class GAnalytics;
class TeamDirectoryLoader;
class TrayManager;

// The program's top-level window, a singleton created on first use that lives until exit. It turns
// a sign-in into a running session and ends every session, for whatever reason, in one order.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Window messages the main window answers.
    static constexpr int kShowMainMessage = 3024;                    // another start of the program hands over
    static constexpr int kQuickChatHotKey = KeyHookQuickChatMessage; // the keyboard hook's quick-chat key
    static constexpr int kMainHotKey = KeyHookMainMessage;           // the keyboard hook's main-window key

    // The main window, built on the first call and attached to the desktop (AttachToDesktop).
    static MainWindow* GetInstance();
    // The main window built, on the first call, but not attached to the desktop: nothing of it shows
    // or listens outside the program until GetInstance attaches it. Start-up builds it this way while
    // the updater waits, and deletes it unseen when the updater ends the program.
    static MainWindow* Prepare();
    // The main window if one exists, without creating it.
    static MainWindow* ExistingInstance() { return instance_; }

    ~MainWindow() override;

    // Delays of the log-out, named so that tests can shorten them.
    static constexpr int DefaultModalRetryMs = 100;      // a modal window is closed, the log-out goes on after
    static constexpr int DefaultAfterLogOutMs = 2000;    // the away report gets this long to reach the service
    static constexpr int DefaultSessionOutWaitMs = 2000; // the system's session end waits at most this long
    static void SetLogOutDelays(int modalRetryMs, int afterLogOutMs, int sessionOutWaitMs);

    // Shows the sign-in window of a signed-out program: prepared when one was built ahead (while the
    // updater waited), else a new one. The main window owns prepared from here, shown or not.
    void ShowLogin(LoginDlg* prepared = nullptr);
    // A sign-in that was not an unlock succeeded; lockAtStart asks for the app lock at once.
    void OnSignedIn(const QString& id, bool lockAtStart);
    QString GetUserId() const { return userId_; }
    // Records this window's handle in the application key, from a worker: each write syncs the key's
    // file, which would hold up the window just shown.
    void WriteMainHandle();
    // Waits until the last handle recorded is in the key's file.
    void WaitForMainHandle();
    void CreateChangeView();
    void CreateNotifyWidget();
    void RestoreLayout();

    // Ends the session for reason (a LogOutReason).
    void StartLogOut(int reason);

    // The app lock: the sign-in window in lock mode in place of every other window.
    void Unlock();
    // Shows the sign-in window, or activates it when it shows; in the lock it is the unlock screen.
    void ShowLoginDlg();

    // Whether host answers on the service port, found without blocking; done runs once, on the GUI
    // thread. A success keeps the local address that the event poll sends.
    void CheckConnection(const QString& host, std::function<void(bool reachable)> done);
    // The local address of the last successful reachability test; any thread.
    static QString GetLocalIp();

    // ---- Teams (MainWindowTeams.cpp)
    // A user event about others and new teams are followed by a directory update after this long;
    // tests shorten it.
    static constexpr int DefaultTeamUpdateDelayMs = 5000;
    static void SetTeamUpdateDelay(int ms);
    // Asks for the member's teams; show brings the main window forward when new ones arrive, ask
    // offers to end the program when there is still no team.
    void RequestTeams(bool show, bool ask);
    // Reloads teams, notices, news and rooms after the event stream recovered or a resume.
    void RefreshAll();
    // Takes a team out of the pool and every view.
    void RemoveTeam(quint64 team);
    // With no team: hides the windows and opens the team-creation page, asking first with ask.
    void CheckNoTeam(bool ask);
    // Requests the directory of every team that is not loaded and the changes of every team due.
    void SyncTeamData();
    // The team-creation page was opened for a member without team and no team has loaded since.
    bool IsTeamPageOpened() const { return teamPageOpened_; }
    Q_SLOT void OnEventRefresh();
    Q_SLOT void OnEventUser(const get_events_Ret::Event* event);
    Q_SLOT void OnUpdateTeam();
    Q_SLOT void OnUpdateTeamAll();

    // ---- PC state and presence (MainWindowPcState.cpp)
    // The periods and delays of the PC state, named so that tests can shorten them.
    struct PcTimings
    {
        int checkMs = 3000;            // PC-state check
        int presenceMs = 300000;       // presence poll of every team
        int teamRefreshMs = 1800000;   // refresh of every team
        int lockSoonMs = 100;          // app lock after an idle check or a session unlock
        int lockAfterSessionMs = 3000; // app lock after the session was locked
        int suspendFlushMs = 500;      // the away report gets this long before the system sleeps
        int resumeRetryMs = 1000;      // between reachability tests after a wake-up
    };
    static void SetPcTimings(const PcTimings& timings);
    static const PcTimings& GetPcTimings();
    void StartPcStateTimer();
    void CheckPcState(bool quiet);
    bool UpdatePcStatus(const QString& status, int reason);
    void PollPresence();
    void RestartPresencePoll();
    void CheckMyPresence(quint64 team);
    void RepaintUserViews();
    // The settings page changes how many idle seconds make the PC idle.
    void SetIdleThreshold(qint64 seconds) { idleThreshold_ = seconds; }
    bool IsReportedActive() const { return reportedActive_; }
    const PcAwayFlags& GetAwayFlags() const { return awayFlags_; }
    Q_SLOT void OnResumeRefresh();
    // Notices of the desktop session (the platform's session events).
    Q_SLOT void OnSessionLockChanged(bool locked);
    Q_SLOT void OnSystemSuspend(bool suspending);
    Q_SLOT void OnDisplayState(int state);

    // ---- App lock, showing and hot keys (MainWindowLock.cpp)
    void ShowChangeView(bool select, bool colleagues);
    TrayManager* GetTrayManager() const { return trayManager_; }
    Q_SLOT void OnStartAppLock();

    // ---- Services for other windows (MainWindowServices.cpp)
    // Opens the member's cloud page in the browser, signed on when the service hands out a token;
    // location 0 is the top page. A second call while the token is on its way is ignored.
    void OpenCloudWeb(quint64 location);
    // Asks the notice server how many notices are new; the count goes to the head bar. An answer
    // later than NoticeTimeoutMs is given up.
    void GetNorvaneNotice();
    static constexpr int NoticeTimeoutMs = 3000;
    void GAnalyticsInitialize();
    void GAnalyticsSetUserId(const QString& id);
    void GAnalyticsEndSession();
    void GAnalyticsSendEvent(const QString& category, const QString& action, const QString& label,
                             const QVariantMap& values);
    void GAnalyticsSendScreen(const QString& name, const QVariantMap& values);
    void ShowTrayBalloon(const QString& title, const QString& text, int iconKind, int ms);
    void ShowNotifyWidget(int x, int y);
    int GetInformFeedCount() const;
    int GetInformWatchCount() const;
    bool IsMagnetAttached(QWidget* window) const;
    QPoint FindMagnetEntry(QWidget* window) const;
    void UpdateMagnetPositions();

    // ---- The post composer and the window's own keys (MainWindowComposer.cpp, MainWindowKeys.cpp)
    // Opens the composer of a new post; a call within ComposerRepeatMs of the last accepted one is
    // ignored.
    static constexpr qint64 ComposerRepeatMs = 2000;
    void ShowAddNewFeedDlg();
    // The clock of that repeat window, milliseconds since the epoch; tests set their own.
    static void SetComposerClock(std::function<qint64()> clock);

    bool IsSessionStarted() const { return signedIn_; }
    bool IsAppLocked() const { return locked_; }
    LoginDlg* GetLoginDlg() const;
    ChangeViewWidget* GetChangeView() const;
    NotifyWidget* GetNotifyWidget() const;

signals:
    // The away state reached the service at a log-out.
    void sig_LogoutApiComplete();
    // The app lock ended; the windows it hid come back.
    void sig_unLock();

public slots:
    void OnSystemSessionOut(QSessionManager& manager);
    void OnToken();
    // Escape closes what the open post detail shows on top, else hides the window; Backspace and
    // Alt+Left step the post detail back.
    void OnEscapeKeyPressed();
    void OnBackspaceKeyPressed();
    // The notification panel's unread counts changed: tray icon and head-bar badge follow.
    void OnUpdateNewsCount();
    // Ctrl+Shift+D: shows the program's folders and opens the one chosen.
    void OnDebugAction();
    // Brings the window that stands for the program to the front.
    void OnShowMainAction();
    // A window message delivered to the running program.
    void OnWindowMessage(int message);

private slots:
    void OnStartLogOut();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindow();

    void Start(const QString& id, bool lockAtStart);
    void AfterLogOut(int reason, const QString& caller);
    void TearDownSession();
    void CloseSessionWindows();
    void CloseRemainingWindows();
    void ReportAwayAtLogOut();
    void DeleteLoginDlg();
    void Quit();

    static void _get_token_finished_callback(void* context, get_token_Ret* ret);
    static void _post_token_finished_callback(void* context, post_token_Ret* ret);
    static void _put_events_finished_callback(void* context, put_events_Ret* ret);
    static void _put_user_pcstatus_finished_callback(void* context, put_user_pcstatus_Ret* ret);
    static void _get_teams_finished_callback(void* context, get_teams_Ret* ret);
    static void _get_team_all_finished_callback(void* context, get_team_all_Ret* ret);
    static void _get_team_change_finished_callback(void* context, get_team_change_Ret* ret);
    void OnTeamDirectoryApplied(quint64 team);
    bool IsDirectoryPending(const team_info& team) const;
    // The team's changes are due; one asked for already is asked for again once answered.
    void MarkForChanges(team_info& team);
    void ShowTeamsArrived();
    void RestoreWindowOrder();
    void HideForTeamPage();
    void AfterAllTeamsLoaded();
    void ApplyReportedPcStatus(const QString& caller);

    // PC state and presence.
    void StartSessionTimers();
    void StopSessionTimers();
    void ReportPcState(int state, bool quiet);
    static void _get_user_pcstatus_team_change_finished_callback(void* context, get_user_pcstatus_team_change_Ret* ret);
    // Services.
    static void _get_sso_token_finished_callback(void* context, get_sso_token_Ret* ret);
    void RaiseDockedForDialog(QObject* watched);
    void InitActions();
    // What acts outside the window, once: the hot keys, analytics, the tray icon and the session's
    // lock, suspend and display watchers.
    void AttachToDesktop();
    void StartKeyHook();
    // App lock.
    void HideWindowsForLock();
    // A hot-key message; pressedAt is the press's time where the keyboard hook tells it (a busy moment
    // of the program then neither joins two slow presses nor parts two quick ones), else now.
    void OnHotKey(int message, std::optional<quint32> pressedAt);

    // Defined in the header so that foundation code can test for the window without linking it.
    static inline MainWindow* instance_ = nullptr;

    int logoutReason_ = 0;
    // The windows the app lock hid, which its unlock shows again.
    QList<QPointer<QWidget>> hiddenByLock_;
    QString userId_;
    QPointer<LoginDlg> loginDlg_;
    QPointer<ChangeViewWidget> changeView_;
    QPointer<NotifyWidget> notifyWidget_;
    bool locked_ = false;
    bool reportedActive_ = false;
    QString reportedPcStatus_; // the last presence the service took from us in this session
    bool restoreLayoutPending_ = true;
    bool busy_ = false;
    bool signedIn_ = false;
    bool showLoginBusy_ = false;
    bool built_ = false;
    bool attached_ = false;
    std::future<void> mainHandleWrite_;
    bool showLoginDlgBusy_ = false;
    bool teamPageOpened_ = false;
    quint64 shownTeamRevision_ = 0; // the team pool's revision the windows were last filled from
    TrayManager* trayManager_ = nullptr;
    TeamDirectoryLoader* directoryLoader_ = nullptr;
    // Presence answers that came while their team's full directory was asked for or still being
    // applied: newer than that listing, so given again once it is in (the latest per member).
    QHash<quint64, QVariantMap> laterPresences_;
    // Teams whose full directory or changes are asked for and not answered yet, one request at a
    // time each; a mark for changes meanwhile is kept for the answer.
    struct DirectoryAsked
    {
        bool listing = false;
        bool markedAgain = false;
    };
    QHash<quint64, DirectoryAsked> directoryAsked_;

    // PC state: the threshold of idle seconds, the away conditions, the three session timers.
    qint64 idleThreshold_ = 60;
    PcAwayFlags awayFlags_;
    int pcStateTimer_ = 0;
    int presenceTimer_ = 0;
    int teamRefreshTimer_ = 0;
    int resumeAttempts_ = 0;
    DoublePress quickChatPress_;
    DoublePress mainPress_;
    Norvaneapi api_;
    // Services: the pending cloud request and the analytics client.
    WaitCursor cloudCursor_{true};
    quint64 cloudLocation_ = 0;
    GAnalytics* analytics_ = nullptr;
    qint64 lastComposerMs_ = 0;
};
