#pragma once

#include "FeedListModel.h"
#include "GroupFeedWidget.h"
#include "NewerPostsGate.h"
#include "PersonalFeedWidget.h"
#include "TeamFeedWidget.h"
#include "feed/FeedPageKind.h"

#include "api/EventRecords.h"
#include "api/Norvaneapi.h"
#include "common/foundation/TagRange.h"
#include "common/session/FeedNotifyInfo.h"
#include "common/widgets/WaitCursor.h"

#include <QPointer>
#include <QSet>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class FeedGroupCoverRequests;
class FeedAreaNavigator;
class FeedDetailView;
class FeedGroupListWidget;
class FeedGroupNameDlg;
class FeedListView;
class ProfileDlg;
class ProfileEditWidget;
class QPushButton;
class QSplitter;
class QVBoxLayout;

// The feed area below the head bar, created at every sign-in and closed at log-out: the feed-group
// list on one side of a splitter, the pages on the other. Other windows reach it through the head bar.
class MainFeedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MainFeedWidget(QWidget* parent);
    ~MainFeedWidget() override;

    // A page's result is repainted once more after this long, for the pictures that came meanwhile.
    static constexpr int RepaintAfterLoadMs = 1000;
    // The new-group balloon shows this long after the first show.
    static constexpr int BalloonDelayMs = 500;

    // ---- The feed-group list (MainFeedWidgetGroups.cpp)
    // Appends the records of the group, team and no-group rows; the team and group of the open team
    // or group page, else team and feedGroup stay as they were.
    void GetCurrentFeedGroup(QVector<feedgroups_info>& groups, qulonglong& team, qulonglong& feedGroup) const;
    // Appends the favourite groups in list order; true when there is any.
    bool GetFavoriteFeedGroups(QVector<feedgroups_info>& groups) const;
    // The record of the group's ordinary row; false when the group is not listed.
    bool GetFeedGroupInfo(qulonglong feedGroup, feedgroups_info& info) const;
    // The record of the group's first row of any kind; null for 0 or an unlisted group.
    feedgroups_info* FindFeedGroup(qulonglong feedGroup);
    bool IsFeedGroupListed(qulonglong feedGroup) const;
    // Sends the group's star flag inverted; the answer rebuilds the favourites.
    void ToggleFeedGroupFavorite(qulonglong feedGroup);
    // Asks for the group again and spreads its record and name.
    void RefreshFeedGroup(qulonglong feedGroup);
    void UpdateFeedGroupInfo(const feedgroups_info& info);
    void RemoveFeedGroup(qulonglong feedGroup);
    void RemoveTeamFeedGroups(qulonglong team);
    void RepaintFeedGroupList();
    FeedGroupListWidget* GetFeedGroupList() const { return groupList_; }
    const FeedGroupCoverRequests& GetFeedGroupCovers() const { return *groupCovers_; }

    // ---- Profile windows (MainFeedWidgetProfiles.cpp)
    // Raises the open card of the member, or opens one over parent (the feed area when null).
    void ShowProfileDlg(qulonglong team, qulonglong user, QWidget* parent);
    // While signed in, every open card takes its customer record and repaints.
    void RefreshProfileDlgs();
    // Raises the open own-profile editor, or opens one.
    void ShowProfileEdit();
    const QVector<ProfileDlg*>& GetProfileDlgs() const { return profileDlgs_; }
    ProfileEditWidget* GetProfileEdit() const { return profileEdit_; }

    // ---- The news feed (MainFeedWidgetNews.cpp)
    // The first page; showPage also brings the news feed forward.
    void LoadNewsFeed(bool showPage);
    void ReloadNewsFeed();
    // The posts newer than the first row; the first page when there is none.
    void LoadRecentFeeds();
    // The page older than the last post row; one at a time, none once the service has no more.
    void LoadOlderFeeds();
    // Asks the service for a listed post's counters and shows them in its row.
    void RefreshLikeCount(qulonglong post);
    void RefreshReplyCount(qulonglong post);
    void SetLikeState(qulonglong post, int likeCount, bool liked);
    void SetReplyCount(qulonglong post, int replyCount);
    // Fetches one listed post again; with reloadDetail also the open detail of it.
    void ReloadFeed(qulonglong post, bool reloadDetail);
    bool IsFeedListed(qulonglong post) const;
    void RemoveNewsFeedRow(qulonglong post);
    void RemoveGroupFeeds(qulonglong feedGroup);
    void RemoveTeamFeeds(qulonglong team);
    void UpdateFeedGroupNameInFeeds(qulonglong feedGroup, const QString& name);
    // The next empty first page of the news opens the team page of a member with one team.
    void SetShowTeamPageOnEmptyNews(bool on) { firstNewsLoad_ = on; }
    bool GetShowTeamPageOnEmptyNews() const { return firstNewsLoad_; }
    const FeedListModel& GetNewsModel() const { return *newsModel_; }
    FeedListView* GetNewsList() const { return feedList_; }
    bool IsNewsLoading() const { return busyCursor_.IsSet(); }
    bool IsOlderNewsLoading() const { return olderAnchor_ != 0; }
    // Pages that came back for a list no longer shown, and were dropped.
    int GetDroppedPageCount() const { return droppedPages_; }

    // ---- Pages and the post detail (MainFeedWidgetPages.cpp)
    void SetCurrentPage(FeedPageKind kind, qulonglong team, qulonglong target);
    FeedPageKind GetCurrentPageKind() const { return currentPageKind_; }
    // The navigation button marked as the page shown (news or my posts), else null.
    QPushButton* GetCurrentNavButton() const { return currentNavButton_; }
    void ShowNewsFeed();
    void ShowGroupFeedPage(qulonglong team, qulonglong feedGroup);
    void ShowTeamFeedPage(qulonglong team);
    void ShowPersonalFeedPage(qulonglong team, qulonglong user);
    // The kind (a group, team or personal page, else the news) and values of the page under the detail view.
    FeedPageKind GetOpenPageKind() const { return openPage_.kind; }
    qulonglong GetOpenPageTeam() const { return openPage_.team; }
    qulonglong GetOpenPageTarget() const { return openPage_.target; }
    // Opens the post in the detail view (or moves the open one to it) and brings the main window up.
    void ShowFeedDetail(qulonglong post, bool scrollBottom);
    qulonglong GetDetailPost() const;
    FeedDetailView* GetDetailView() const { return detailView_; }
    const QVector<qulonglong>& GetDetailHistory() const { return detailHistory_; }
    void CloseFeedDetail();
    // Drops post from the end of the history; the post before it, or 0.
    qulonglong PopDetailHistory(qulonglong post);
    void DetailGoBack();
    bool CloseDetailFindBar();
    bool HideDetailReplyPopups();
    void UpdateFeedGroupName(qulonglong feedGroup, const QString& name);
    void UpdateFeedGroupNameInPersonal(qulonglong feedGroup, const QString& name);
    void UpdateFeedGroupNameInTeam(qulonglong feedGroup, const QString& name);
    void RefreshGroupFeedPage();
    void RestartScrollTimers();
    // Hides, closes and forgets the group page (the member left its group).
    void CloseGroupPage();
    // The open pages, each null until first shown.
    GroupFeedWidget* GetGroupPage() const { return groupPage_; }
    TeamFeedWidget* GetTeamPage() const { return teamPage_; }
    PersonalFeedWidget* GetPersonalPage() const { return personalPage_; }
    // Sends the like (un-like when liked) or the watch change of a post; the answer refreshes it everywhere.
    void ToggleLike(qulonglong post, bool liked);
    void ToggleWatch(qulonglong post, bool watching);

    // ---- Layout (MainFeedWidget.cpp)
    // 0: the feed-group list on the left, 1: on the right.
    void SetFeedGroupListSide(int side);
    int GetFeedGroupListSide() const { return listSide_; }
    QList<int> GetPaneSizes() const;

    // ---- Dialogs the feed area opens (MainFeedWidgetDialogs.cpp)
    // Opens the new-group dialog with the team chosen (0: none), or brings the open one forward.
    void CreateFeedGroup(qulonglong team);
    FeedGroupNameDlg* GetFeedGroupNameDlg() const { return feedGroupNameDlg_; }

public slots:
    // Server events about posts, delivered by the event thread while it waits.
    void OnEventNewFeed(const get_events_Ret::Event_Feed* event);
    void OnEventFeedAtTag(const get_events_Ret::Event_Feed* event);
    void OnEventDeleteFeed(const get_events_Ret::Event_Feed* event);
    void OnEventModifyFeed(const get_events_Ret::Event_Feed* event);
    void OnEventNewReply(const get_events_Ret::Event_Feed* event);
    void OnEventFeedReplyTag(const get_events_Ret::Event_Feed* event);
    void OnEventDeleteReply(const get_events_Ret::Event_Feed* event);
    void OnEventModifyReply(const get_events_Ret::Event_Feed* event);
    void OnEventWatchChange(const get_events_Ret::Event_Feed* event);
    void OnEventNewLike(const get_events_Ret::Event_Feed* event);
    void OnEventCancelLike(const get_events_Ret::Event_Feed* event);
    void OnEventFeedGroupConfigChange(const get_events_Ret::Event_FeedGroup* event);
    void OnFeedListScrollEnd();
    // Row actions of the news list.
    void OnFeedClicked(const QModelIndex& index, bool scrollBottom);
    void OnUserProfileImgClicked(const QModelIndex& index);
    void OnFeedGroupClicked(const QModelIndex& index);
    void OnFeedLikeIconClicked(const QModelIndex& index);
    void OnFeedWatchIconClicked(const QModelIndex& index);
    void OnNewsFeedTagClicked(qulonglong team, const TagRange& tag);
    void OnWebLinkClicked(const QString& url);
    void OnFeedNumberClicked(const QModelIndex& index);
    // Paints the lists again, e.g. after the team directory changed names.
    void OnRepaintFeedList();
    void OnProfileChanged(qulonglong team, qulonglong user);
    void OnProfileEditDestroyed(QObject* obj);

    // The whole list with 0 and 0; afterwards the page of (team, feedGroup) opens when both are set.
    void OnReloadFeedGroupList(qulonglong team = 0, qulonglong feedGroup = 0);
    void OnReloadFavoriteList();
    void OnGroupChanged(const feedgroups_info& info);
    // The member left the group: its rows and posts go, the news feed shows.
    void OnFeedGroupQuit(qulonglong feedGroup);
    // The feed-group list settled: the covers of the rows on screen are fetched.
    void OnFeedGroupListScrollStop(const QModelIndex& first, const QModelIndex& last);

    // ---- Post popups (MainFeedWidgetNotify.cpp)
    // Shows the popup of one notice while the member is signed in.
    void OnNotifyFeed(FeedNotifyInfo info);
    // A clicked popup opens its post, at the replies for a reply or a reply tag.
    void OnFeedNotifyDlgClicked(FeedNotifyInfo info);
    // Opens the post of a popup clicked while the program was locked.
    void OnAppUnlocked();
    void OnFeedGroupNameDlgDestroyed(QObject* obj);

    // ---- The post detail's changes (MainFeedWidgetPages.cpp)
    void OnDestroyedFeedDetailView(QObject* obj);
    void OnFeedDeleted(const Feed* feed);
    void OnFeedDataChangedFromDetail(Feed feed, bool updateDoc);
    void ModifyFeedDetail(qulonglong feedIndex);

signals:
    // The feed area is closing; the windows opened from it close with it.
    void sig_close();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The page under the detail view: a group, team or personal page, or the news feed.
    struct OpenPage
    {
        FeedPageKind kind = FeedPageKind::NewsPage;
        qulonglong team = 0;
        qulonglong target = 0; // the group of a group page, the member of a personal page
    };

    void BuildForm();
    void ConnectNewsList();
    void BuildButtons(QVBoxLayout* listLayout);
    void ShowBalloonFeedGroupGuide();
    void PlaceBalloonGuide();
    void InitOnFirstShow();
    void ArrangePanes(int side, const QList<int>& sizes);
    void OpenPageOf(FeedPageKind kind, qulonglong team, qulonglong target);
    void ShowOnlyPage(CustomFeedWidget* page);
    void AdoptPage(CustomFeedWidget* page);
    QVector<CustomFeedWidget*> Pages() const;
    void SendPageScreen(FeedPageKind kind, qulonglong team) const;
    void ShowMainWindow() const;
    // The open detail view when it shows post, else null.
    FeedDetailView* DetailShowing(qulonglong post) const;
    bool ConfirmLeaveDetail() const;

    void RebuildFeedGroupList(const get_feedgroups_Ret& ret);
    void InsertFavoriteRows(const QVector<quint64>& feedGroups);
    bool RequestFavorites();
    void RemoveNewsRows(quint64 Feed::*field, QModelIndex (FeedListModel::*find)(quint64) const, quint64 value);
    void ShowNewsGuideRow();
    void ApplyFeedsPage(const get_feeds_Ret& ret);
    void ApplyReloadedFeed(const get_feeds_Ret& ret);
    void RepaintLater();
    void RepaintCovers();

    static void _get_feedgroups_finished_callback(void* context, get_feedgroups_Ret* ret);
    static void _get_feedgroups_star_finished_callback(void* context, get_feedgroups_star_Ret* ret);
    static void _put_feedgroup_finished_callback(void* context, put_feedgroup_Ret* ret);
    static void _get_feedgroup_finished_callback(void* context, get_feedgroup_Ret* ret);
    static void _get_feeds_finished_callback(void* context, get_feeds_Ret* ret);
    static void _get_feeds_reload_finished_callback(void* context, get_feeds_Ret* ret);
    static void _get_feed_likes_finished_callback(void* context, get_feed_likes_Ret* ret);
    static void _get_feed_replies_count_finished_callback(void* context, get_feed_replies_count_Ret* ret);
    static void _post_feed_like_finished_callback(void* context, post_feed_like_Ret* ret);
    static void _delete_feed_like_finished_callback(void* context, delete_feed_like_Ret* ret);
    void FinishLike(qulonglong post, int code);
    static void _put_feed_watch_finished_callback(void* context, put_feed_watch_Ret* ret);
    static void _get_feed_summary_finished_callback(void* context, get_feed_summary_Ret* ret);
    static void _get_feed_reply_summary_finished_callback(void* context, get_feed_reply_summary_Ret* ret);
    static void _get_feed_reply_tag_summary_finished_callback(void* context, get_feed_reply_summary_Ret* ret);
    void NotifyReply(const get_feed_reply_summary_Ret& ret, bool tag);
    // A post popup names its people only once the teams are loaded; until then it waits.
    void NotifyWhenTeamsLoaded(FeedNotifyInfo info, std::function<void(FeedNotifyInfo&)> name);
    void RequestPostNotice(const get_events_Ret::Event_Feed& event);
    void RequestReplyNotice(const get_events_Ret::Event_Feed& event, bool tag);
    void RefreshRecentEverywhere();
    void ApplyNewerPage(const get_feeds_Ret& ret);
    void MarkNavButton(FeedPageKind kind);
    void FocusPage(FeedPageKind kind);
    // Whether the group's switches let a notice through: posts (true) or replies.
    static bool AlertAllows(quint64 feedGroup, bool posts, bool watch);

    Norvaneapi api_;
    bool firstShow_ = true;
    // The one-shot flag of the empty news: set at the start and by the head bar, cleared when read.
    bool firstNewsLoad_ = true;
    // Set while a first news page is on its way.
    WaitCursor busyCursor_{true};
    int firstPagesPending_ = 0;
    quint64 olderAnchor_ = 0; // the anchor of the older page on its way, 0: none
    int droppedPages_ = 0;
    NewerPostsGate newerPosts_;
    QSet<qulonglong> likesInFlight_; // posts whose like or un-like is on its way

    QSplitter* splitter_ = nullptr;
    QWidget* groupListWidget_ = nullptr;
    FeedGroupListWidget* groupList_ = nullptr;
    FeedGroupCoverRequests* groupCovers_ = nullptr;
    QWidget* baseWidget_ = nullptr;
    QWidget* feedWidget_ = nullptr;
    int listSide_ = 0;

    FeedListView* feedList_ = nullptr;
    QPointer<GroupFeedWidget> groupPage_;
    QPointer<TeamFeedWidget> teamPage_;
    QPointer<PersonalFeedWidget> personalPage_;
    QPushButton* writeButton_ = nullptr;
    QPushButton* createGroupBtn_ = nullptr;
    QPushButton* newsFeedButton_ = nullptr;
    QPushButton* myPageButton_ = nullptr;
    QPushButton* currentNavButton_ = nullptr;
    QPushButton* savedNavButton_ = nullptr; // the mark a step back from the detail view restores
    QPointer<QWidget> balloonGuide_;
    FeedListModel* newsModel_ = nullptr; // feedList_'s
    FeedPageKind currentPageKind_ = FeedPageKind::NewsPage;
    qulonglong savedTeam_ = 0;
    qulonglong savedTarget_ = 0;
    OpenPage openPage_;
    FeedDetailView* detailView_ = nullptr;
    // The post of a popup clicked while locked (0: none), and whether at its replies.
    qulonglong postAfterUnlock_ = 0;
    bool postAfterUnlockAtReplies_ = false;
    QVector<qulonglong> detailHistory_;
    FeedGroupNameDlg* feedGroupNameDlg_ = nullptr;
    QVector<ProfileDlg*> profileDlgs_;
    ProfileEditWidget* profileEdit_ = nullptr;
    // Gone before the area's pages and windows: they reach the area only while it is whole.
    std::unique_ptr<FeedAreaNavigator> navigator_;
    // Handlers that may run a box or a detail load with its own event loop.
    bool watchBusy_ = false;
    bool reloadBusy_ = false;
    bool notifyClickBusy_ = false;
};
