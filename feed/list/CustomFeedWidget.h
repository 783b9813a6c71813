#pragma once

#include "FeedListModel.h"
#include "NewerPostsGate.h"

#include "api/Norvaneapi.h"
#include "common/foundation/TagRange.h"
#include "common/widgets/WaitCursor.h"
#include "common/widgets/WindowBoxes.h"

#include <QWidget>

class FeedListView;

// The base of the pages laid over the news list: a member's, a team's and a feed group's posts.
// It owns the title strip and the list, pages the posts of its filter with the news list's rules,
// drops answers for a target it no longer shows, and turns clicks on rows into actions; like and
// watch go to the feed area, which refreshes the post everywhere.
class CustomFeedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomFeedWidget(QWidget* parent);
    ~CustomFeedWidget() override;

    // Runs at the first show; false closes the page.
    virtual bool StartLoad();
    bool IsLoading() const { return busyCursor_.IsSet(); }
    Feed* FindFeed(qulonglong post) const;
    // The row of feed's post takes it and lays out its text again.
    void UpdateFeed(const Feed& feed);
    // The row of the detail view's post takes its counters and states; its excerpt stays.
    void UpdateFeedFromDetail(const Feed& detail, bool updateDoc);
    void RemoveFeedRow(qulonglong post);
    // Removes every row that the model's look-up finds for value (a group's or a team's posts).
    void RemoveRowsWhere(QModelIndex (FeedListModel::*find)(quint64) const, quint64 value);
    void SetLikeState(qulonglong post, int likeCount, bool liked);
    void SetReplyCount(qulonglong post, int replyCount);
    void SetFeedGroupName(qulonglong feedGroup, const QString& name);
    void RestartScrollTimer();
    void FocusList();
    FeedListView* GetList() const { return feedList_; }
    FeedListModel* GetModel() const;
    // Answers that came back for another target or a list loaded afresh since, and were dropped.
    int GetDroppedPageCount() const { return droppedPages_; }

    void LoadFirstFeeds();
    void LoadOlderFeeds();
    void LoadRecentFeeds();

signals:
    void sig_ToggleLike(qulonglong post, bool liked);
    void sig_ToggleWatch(qulonglong post, bool watch);
    // A row's group name was clicked: the feed area opens that group's page.
    void sig_FeedGroupClicked(qulonglong team, qulonglong feedGroup);

protected:
    // The page's filter on the posts (team, group or user), its header row and title.
    virtual void SetFilter(get_feeds_Arg& arg) const = 0;
    virtual Feed HeaderRow() const = 0;
    virtual QString Title() const = 0;
    // The guide of a page without posts: 0 create a group, 1 the first post, -1 none.
    virtual int GuideMode() const { return -1; }
    virtual quint64 GuideTeam() const { return 0; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Set while a first page, or a look-up the page waits for, is on its way.
    WaitCursor& BusyCursor() { return busyCursor_; }
    // A box over the page; false when the page is closing once it has returned.
    bool Inform(const QString& title, const QString& text);

    QWidget* titleWidget_ = nullptr;

private:
    WindowBoxes boxes_{this};
    void ConnectList();
    bool SendPage(int mode, quint64 anchor);
    bool IsForThisPage(const get_feeds_Ret& ret) const;
    void ApplyPage(const get_feeds_Ret& ret);
    void ShowEmptyPage();
    static void _get_feeds_finished_callback(void* context, get_feeds_Ret* ret);

    WaitCursor busyCursor_{true};
    bool firstShow_ = true;
    Norvaneapi api_;
    FeedListView* feedList_ = nullptr;
    quint64 olderAnchor_ = 0; // the older page on its way, 0: none
    NewerPostsGate newerPosts_;
    int droppedPages_ = 0;
};
