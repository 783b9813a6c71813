#pragma once

#include "common/session/DownloadRequest.h"

#include "api/Norvaneapi.h"

#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>

class FeedGroupOrderingDlg;
class MainFeedWidget;
class MyProfileWidget;
class QAction;
class QFrame;
class QHBoxLayout;
class QMenu;
class QSkinButton;
class QUrl;
class ResponseEventThread;
class SearchWidget;
class StorageFileView;
class TeamLinkMenu;
class WebView;

// The head bar of the main window: the blue bar with the signed-in member's badge, the feed area
// below it, and the start and stop of a session's per-account settings, feed area and event thread.
class HeadWidget : public QWidget
{
    Q_OBJECT

public:
    // Created on first use, on the GUI thread.
    static HeadWidget* GetInstance();
    static bool HasInstance() { return instance_ != nullptr; }

    // The longest wait for the event thread to end at a session's stop; tests shorten it.
    static constexpr int DefaultEventThreadStopMs = 5000;
    static void SetEventThreadStopTimeout(int ms);

    // Starts the signed-in session's parts; true also when it was started already.
    bool Start();
    // Closes the feed area and stops the event thread.
    void Stop();
    void InitEventThread();
    void FinalEventThread();
    bool HasEventThread() const { return eventThread_ != nullptr; }
    // The session's running event thread; none before InitEventThread and after FinalEventThread.
    ResponseEventThread* GetEventThread() const { return eventThread_; }
    MainFeedWidget* GetFeedWidget() const { return feedWidget_; }

    // The signed-in member as the badge last heard from the service; 0, empty or none before.
    quint64 GetMyUserIndex() const;
    void SetMyUserIndex(quint64 user);
    QString GetMyName() const;
    QVector<quint64> GetMyTeams() const;
    // Asks the service for the member's own records again.
    void RequestMyUser();

    // ---- What team loading asks of the head bar (HeadWidgetTeams.cpp)
    void SetTeamLinkMenuVisible(bool visible);
    void RebuildTeamLinkMenu();
    void RemoveTeamProfile(quint64 team);
    void RefreshCustomerButtons();

    void SetLogOutEnabled(bool on);
    bool IsLogOutEnabled() const;
    void CloseChildWindows();

    // ---- Badges of the bar's buttons
    void SetUnreadMessageCount(int count);
    void SetNotifyCount(int count);
    // Service notices not yet looked at: a count above 0 puts the "new" mark on the menu.
    void SetNoticeCount(int count);
    int GetNoticeCount() const { return noticeCount_; }

    // ---- The main menu and its windows (HeadWidgetMenu.cpp, HeadWidgetWebViews.cpp)
    TeamLinkMenu* GetTeamLinkMenu() const { return teamLinkMenu_; }
    QMenu* GetMainMenu() const { return mainMenu_; }
    void ShowTeamInviteView(qulonglong team);
    bool CanOpenTeamAdmin(qulonglong team) const;
    bool CanInviteToTeam(qulonglong team) const;
    QWidget* GetMainConfigDlg() const { return mainConfigDlg_; }
    WebView* GetTeamMakeView() const { return teamMakeView_; }
    WebView* GetTeamInviteView() const { return teamInviteView_; }

    // ---- What other windows ask of the feed area; nothing happens without one, and the queries
    // answer false or null (HeadWidgetFeedArea.cpp)
    void DetailGoBack();
    bool CloseDetailFindBar();
    bool HideDetailReplyPopups();
    void UpdateFeedGroupNameInDetail(qulonglong feedGroup, const QString& name);
    void UpdateFeedGroupNameInFeeds(qulonglong feedGroup, const QString& name);
    void UpdateFeedGroupNameInPersonal(qulonglong feedGroup, const QString& name);
    void UpdateFeedGroupNameInTeam(qulonglong feedGroup, const QString& name);
    void UpdateFeedGroupInfo(const feedgroups_info& info);
    void OnGroupChanged(const feedgroups_info& info);
    bool GetFeedGroupInfo(qulonglong feedGroup, feedgroups_info& info) const;
    void GetCurrentFeedGroup(QVector<feedgroups_info>& groups, qulonglong& team, qulonglong& feedGroup) const;
    feedgroups_info* FindFeedGroup(qulonglong feedGroup);
    // true: the feed-group list on the left.
    void SetFeedGroupListSide(bool left);
    void OnFeedGroupQuit(qulonglong feedGroup);
    void ReloadFeedGroupList();
    void OnReloadFavoriteList();
    void ToggleFeedGroupFavorite(qulonglong feedGroup);
    void RefreshFeedGroup(qulonglong feedGroup);
    void RemoveFeedGroup(qulonglong feedGroup);
    void RemoveTeamFeedGroups(qulonglong team);
    void RemoveTeamFeeds(qulonglong team);
    void ReloadNewsFeed();
    void RestartFeedScrollTimers();
    // The next empty first news page opens the team page of a member with one team.
    void SetShowTeamPageOnEmptyNews(bool on);
    void ReloadFeed(qulonglong post, bool refreshDetail);
    void RepaintGroupFeedPage();
    // The post detail of a post in feedGroup is the current page.
    void SetCurrentFeedPage(qulonglong feedGroup);
    // Back to the page under the closed post detail.
    void RefocusFeedPage();
    void ShowNewsFeed();
    void ShowFeedDetail(qulonglong post, bool scrollBottom);
    void ShowGroupFeedPage(qulonglong team, qulonglong feedGroup);
    void ShowTeamFeedPage(qulonglong team);
    void ShowPersonalFeedPage(qulonglong team, qulonglong user);

    // ---- Feed-group windows the bar opens (HeadWidgetFeedGroups.cpp)
    // Opens the favourites' ordering window, or brings the open one forward; nothing without a feed area.
    void ShowFeedGroupOrdering();
    FeedGroupOrderingDlg* GetFeedGroupOrderingDlg() const { return orderingDlg_; }
    // Opens the feed area's new-group dialog with the team chosen, or brings the open one forward.
    void CreateFeedGroup(qulonglong team);

    // ---- Profile windows, through the feed area; nothing happens without one (HeadWidgetProfiles.cpp)
    void ShowProfileDlg(qulonglong team, qulonglong user, QWidget* parent);
    void RefreshProfileDlgs();
    void ShowProfileEdit();

    // ---- The shared-files window, one at a time (HeadWidgetStorage.cpp)
    // Opens or raises it on the team and, when given, the feed group or chat room; nothing without a feed area.
    void ShowStorageFileView(qulonglong team, qulonglong feedGroup, qulonglong room, const QString& text = QString());
    StorageFileView* GetStorageFileView() const { return storageFileView_; }

    // ---- Services for other windows (HeadWidgetServices.cpp)
    // Files above this many bytes are refused by the image picker.
    static constexpr qint64 MaxImageFileBytes = 104857600;
    // Whether a picked image can be used; the refusal's text when it cannot.
    static bool CheckImageFileSize(qint64 size, QString* refusal);
    bool SelectImageFiles(QWidget* parent, QString& path);
    bool GetDownloadDirectory(DownloadRequest& request);
    MainFeedWidget* GetMainFeedWidget() const { return feedWidget_; }
    // The dialogs the services open; tests answer them in place of the member.
    struct Dialogs
    {
        std::function<QString(QWidget* parent, const QString& title, const QString& folder, const QString& filter)>
            openFile;
        std::function<QString(QWidget* parent, const QString& title, const QString& folder)> existingFolder;
        std::function<int(QWidget* parent, const QString& title, const QString& text, bool question)> message;
    };
    static void SetDialogs(const Dialogs& dialogs);

    // ---- The one search window (HeadWidgetSearch.cpp)
    // Opens it on the posts tab (groupsTab) or the messages tab, searching the text at once, for the
    // team (0: the team last chosen in it this session, else the team of the page on view); an open
    // window is only brought up again.
    void ShowSearchWidget(bool groupsTab, const QString& text, quint64 team);
    void CloseSearchWidget();
    SearchWidget* GetSearchWidget() const { return searchWidget_; }

signals:
    // A member's profile in a team changed.
    void sig_ProfileChanged(qulonglong team, qulonglong user);
    // The count of service notices not yet looked at changed (SetNoticeCount).
    void sig_NoticeCountChanged(int count);

public slots:
    // Opens the team-creation page of the edition, when it has one.
    void OnTeamAction();
    void OnLogOutAction();
    void OnQuitAction();
    // The views and windows the tray menu opens too (HeadWidgetActions.cpp).
    void OnDepartmentViewAction();
    void OnRoomViewAction();
    void OnVersionAction();
    void OnAppLockAction();
    // The bar's other actions (HeadWidgetMenu.cpp).
    void OnSupportAction();
    void OnHomePageAction();
    void OnNoticeAction();
    void OnOptionAction();
    void OnNotifyAction();
    void OnCloudAction();
    void OnMenuAction();
    void OnCustomerMenu1Action();
    void OnCustomerMenu2Action();
    void OnTeamUrlChanged(const QUrl& url);
    void OnInviteUrlChanged(const QUrl& url);
    // The bar's shared-files button.
    void OnFilesAction();
    void OnDestroyedStorageFileView(QObject* obj);
    void OnDestroyedMainConfigDlg(QObject* obj);
    void OnDestroyedTeamMakeView(QObject* obj);
    void OnDestroyedTeamInviteView(QObject* obj);
    void OnDestroyedOrderingWidget(QObject* obj);
    void OnSearchWidgetAction();
    void OnDestroyedSearchWidget(QObject* obj);
    // ---- The customer buttons of editions with a button controller (HeadWidgetCustomer.cpp)
    void OnCustomerBtn1Action();
    void OnCustomerBtn2Action();
    void OnCustomerBtn3Action();
    void OnCustomerBtn4Action();

private:
    explicit HeadWidget(QWidget* parent = nullptr);
    ~HeadWidget() override;

    void CreateActions();
    void CreateButtons(QHBoxLayout* row);
    void CreateMenus();
    static QFrame* MakeSeparator(QWidget* parent, const QString& name);
    QAction* AddAction(const QString& text, const QKeySequence& shortcut, void (HeadWidget::*slot)());
    void OnLauncher(int entry);
    WebView* CreateWebView(void (HeadWidget::*destroyed)(QObject*), void (HeadWidget::*urlChanged)(const QUrl&));
    void ClearNoticeMark();
    // Customer buttons: built hidden with the bar, shown and handed to the controller at each start.
    void CreateCustomerButtons(QHBoxLayout* row);
    void StartCustomerButtons();
    void OnCustomerButton(int index);
    static void OnConfigEventFinished(void* context, get_config_event_Ret* ret);

    static HeadWidget* instance_;

    Norvaneapi api_;
    QWidget* buttonWidget_;
    MyProfileWidget* profileWidget_;
    QWidget* feedsBaseWidget_;
    QHBoxLayout* feedsBaseWidgetLayout_;
    MainFeedWidget* feedWidget_ = nullptr;
    ResponseEventThread* eventThread_ = nullptr;
    QAction* logOutAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QAction* appLockAction_ = nullptr;
    QAction* supportAction_ = nullptr;
    QAction* teamAction_ = nullptr;
    QAction* homePageAction_ = nullptr;
    QAction* versionAction_ = nullptr;
    QAction* noticeAction_ = nullptr;
    QAction* optionAction_ = nullptr;
    QAction* departmentAction_ = nullptr;
    QAction* roomAction_ = nullptr;
    QAction* notifyAction_ = nullptr;
    QAction* searchAction_ = nullptr;
    QAction* teamLinkMenuAction_ = nullptr;
    QMenu* mainMenu_ = nullptr;
    TeamLinkMenu* teamLinkMenu_ = nullptr;
    QSkinButton* departmentButton_ = nullptr;
    QSkinButton* roomButton_ = nullptr;
    QSkinButton* notifyButton_ = nullptr;
    QSkinButton* searchButton_ = nullptr;
    QSkinButton* fileViewButton_ = nullptr;
    QSkinButton* cloudButton_ = nullptr;
    QSkinButton* menuButton_ = nullptr;
    QVector<QSkinButton*> customerButtons_;
    QWidget* customerBtnBar_ = nullptr;
    int noticeCount_ = 0;
    QPointer<QWidget> versionDlg_;
    // Windows opened from the bar; each clears its own reference when destroyed.
    QWidget* mainConfigDlg_ = nullptr;
    WebView* teamMakeView_ = nullptr;
    WebView* teamInviteView_ = nullptr;
    StorageFileView* storageFileView_ = nullptr;
    FeedGroupOrderingDlg* orderingDlg_ = nullptr;
    SearchWidget* searchWidget_ = nullptr;
    // The team last chosen in the search window this session; it opens on it again.
    quint64 searchTeam_ = 0;
};
