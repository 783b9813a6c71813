/*
 * Turns clicks in the news list and the group list into page switches, clipboard copies and
 * service calls. A row handler looks its row up again from the model index and hands on post,
 * member or group numbers with the current state, not the row itself. The like and watch toggles
 * send a request with this widget as context; the static callbacks cast that context back and
 * reload the post when the code is 0. likesInFlight_ holds each post whose like request is
 * unanswered, while watchBusy_ covers the question box and the sending, not the wait for the
 * answer.
 */
#include "MainFeedWidget.h"

#include "FeedListView.h"
#include "feed/groups/FeedGroupCoverRequests.h"
#include "feed/groups/FeedGroupListWidget.h"

#include "api/ApiCallbackCast.h"
#include "common/foundation/ReentryGuard.h"
#include "common/foundation/UserConfig.h"
#include "common/session/ShellServices.h"
#include "common/widgets/BrowserLaunch.h"
#include "common/widgets/MsgBox.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>

// What a click on a part of a news row does.

namespace {

constexpr int kBalloonMs = 10000;

} // namespace

void MainFeedWidget::ConnectNewsList()
{
    connect(feedList_, &FeedListView::sig_feed_clicked, this, &MainFeedWidget::OnFeedClicked);
    connect(feedList_, &FeedListView::sig_UserProfileClicked, this, &MainFeedWidget::OnUserProfileImgClicked);
    connect(feedList_, &FeedListView::sig_FeedGroupClicked, this, &MainFeedWidget::OnFeedGroupClicked);
    connect(feedList_, &FeedListView::sig_LikeIconClicked, this, &MainFeedWidget::OnFeedLikeIconClicked);
    connect(feedList_, &FeedListView::sig_WatchIconClicked, this, &MainFeedWidget::OnFeedWatchIconClicked);
    connect(feedList_, &FeedListView::sig_TagClicked, this, &MainFeedWidget::OnNewsFeedTagClicked);
    connect(feedList_, &FeedListView::sig_WebLinkURLClicked, this, &MainFeedWidget::OnWebLinkClicked);
    connect(feedList_, &FeedListView::sig_FeedNumberClicked, this, &MainFeedWidget::OnFeedNumberClicked);
    connect(feedList_, &FeedListView::sig_VerticalScrollEnd, this, &MainFeedWidget::OnFeedListScrollEnd);
    connect(groupList_, &FeedGroupListWidget::sig_FeedGroupClicked, this, &MainFeedWidget::ShowGroupFeedPage);
    connect(groupList_, &FeedGroupListWidget::sig_ToggleFavorite, this, &MainFeedWidget::ToggleFeedGroupFavorite);
    connect(groupList_, &FeedGroupListWidget::sig_TeamClicked, this, &MainFeedWidget::ShowTeamFeedPage);
    // The widget is the connection's context, so the lambda is disconnected when the widget goes.
    // The shell is looked up at the click, and without one the click does nothing.
    connect(groupList_, &FeedGroupListWidget::sig_EditOrderClicked, this, [] {
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->ShowFeedGroupOrdering();
    });
    connect(groupList_, &FeedGroupListWidget::sig_scrollStop, this, &MainFeedWidget::OnFeedGroupListScrollStop);
    connect(groupCovers_, &FeedGroupCoverRequests::sig_CoverArrived, this, &MainFeedWidget::RepaintCovers);
}

void MainFeedWidget::OnFeedClicked(const QModelIndex& index, bool scrollBottom)
{
    // The index may lead to no row, or to a row that is no post, such as a header. The profile,
    // group, like and watch handlers keep the same rule.
    const FeedListModel::Row* row = newsModel_->GetRow(index);
    if (row && row->feed.IsPost())
        ShowFeedDetail(row->feed.feed, scrollBottom);
}

void MainFeedWidget::OnUserProfileImgClicked(const QModelIndex& index)
{
    const FeedListModel::Row* row = newsModel_->GetRow(index);
    if (row && row->feed.IsPost())
        ShowProfileDlg(row->feed.team, row->feed.user, nullptr);
}

void MainFeedWidget::OnFeedGroupClicked(const QModelIndex& index)
{
    const FeedListModel::Row* row = newsModel_->GetRow(index);
    if (row && row->feed.IsPost())
        ShowGroupFeedPage(row->feed.team, row->feed.feedgroup);
}

void MainFeedWidget::OnNewsFeedTagClicked(qulonglong team, const TagRange& tag)
{
    // The kind decides what tag.target means: a member for both kinds of mention, a post for
    // PostTag. A tag of another kind does nothing.
    if (tag.kind == TagRange::KnownMention || tag.kind == TagRange::OtherMention)
        ShowProfileDlg(team, tag.target, nullptr);
    else if (tag.kind == TagRange::PostTag)
        ShowFeedDetail(tag.target, false);
}

void MainFeedWidget::OnWebLinkClicked(const QString& url)
{
    // Only web addresses leave for the browser; anything else stays text.
    if (!url.isEmpty())
        OpenInBrowserOrTell(this, QUrl(url));
}

void MainFeedWidget::OnFeedNumberClicked(const QModelIndex& index)
{
    const FeedListModel::Row* row = newsModel_->GetRow(index);
    if (!row)
        return;
    // Post 512 is copied as "#512".
    QApplication::clipboard()->setText(QStringLiteral("#%0").arg(row->feed.feed), QClipboard::Clipboard);
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->ShowTrayBalloon(tr("Notice"), tr("Feed post number was copied."), 1, kBalloonMs);
}

void MainFeedWidget::OnFeedLikeIconClicked(const QModelIndex& index)
{
    const FeedListModel::Row* row = newsModel_->GetRow(index);
    if (row && row->feed.IsPost())
        ToggleLike(row->feed.feed, row->feed.liked);
}

// One like or un-like of a post at a time: a double click sends one request.
void MainFeedWidget::ToggleLike(qulonglong post, bool liked)
{
    // A click on a post whose answer is still due is dropped, not queued. Other posts can be liked
    // meanwhile, since the set is kept by post number.
    if (post == 0 || likesInFlight_.contains(post))
        return;
    bool sent = false;
    // liked is the state before the click, so a liked post sends the delete and any other sends
    // the like.
    if (liked) {
        delete_feed_like_Arg arg;
        arg.feed = post;
        sent = api_.delete_feed_like(arg, this, Callback(&MainFeedWidget::_delete_feed_like_finished_callback));
    } else {
        post_feed_like_Arg arg;
        arg.feed = post;
        sent = api_.post_feed_like(arg, this, Callback(&MainFeedWidget::_post_feed_like_finished_callback));
    }
    // Only FinishLike takes the mark away, so it is set just for a request that went out. A mark
    // without an answer to come would block the post's like icon for good.
    if (sent)
        likesInFlight_.insert(post);
}

void MainFeedWidget::FinishLike(qulonglong post, int code)
{
    // The mark goes before the code is looked at, so a failed request leaves the post open to
    // another try.
    likesInFlight_.remove(post);
    if (code == 0)
        ReloadFeed(post, true);
}

void MainFeedWidget::_post_feed_like_finished_callback(void* context, post_feed_like_Ret* ret)
{
    // The answer carries its request's arg, which tells which post it belongs to even when several
    // likes are under way.
    static_cast<MainFeedWidget*>(context)->FinishLike(ret->arg.feed, ret->code);
}

void MainFeedWidget::_delete_feed_like_finished_callback(void* context, delete_feed_like_Ret* ret)
{
    static_cast<MainFeedWidget*>(context)->FinishLike(ret->arg.feed, ret->code);
}

void MainFeedWidget::OnFeedWatchIconClicked(const QModelIndex& index)
{
    const FeedListModel::Row* row = newsModel_->GetRow(index);
    if (row && row->feed.IsPost())
        ToggleWatch(row->feed.feed, row->feed.watch);
}

void MainFeedWidget::ToggleWatch(qulonglong post, bool watching)
{
    // The zero test has to come first: TryEnter would take watchBusy_ for such a post and the
    // return would come before the guard that gives it back exists.
    if (post == 0 || !TryEnter(watchBusy_))
        return;
    ReentryGuard guard(this, &watchBusy_);
    put_feed_watch_Arg arg;
    arg.feed = post;
    // The request names the wanted state, not the present one: a watched post sends false.
    arg.watch = !watching;
    UserConfig* config = GetUserConfig();
    // Only turning the watch off asks, and only while the setting is on. Without a config the
    // request goes out unasked.
    if (!arg.watch && config && config->GetFirstWatchSetting()) {
        // The row, or the whole feed area at a log-out, may go while the box runs.
        QPointer<MainFeedWidget> self(this);
        const int answer = MsgBox::QuestionWithTexts(
            this, tr("Release Watch State"),
            tr("If you turn off the watch state will delete all notifications in this article. Are you sure you "
               "want to release?"),
            tr("Yes, Don't show again"), tr("No"));
        // self is tested first, because after the box even a member access would be invalid if the
        // widget has gone. No and Cancel both leave the watch and the setting as they were.
        if (!self || answer == QMessageBox::No || answer == QMessageBox::Cancel)
            return;
        // What is left is the yes button, whose text promises not to ask again, so later releases
        // skip the box.
        config->SetFirstWatchSetting(false);
    }
    api_.put_feed_watch(arg, this, Callback(&MainFeedWidget::_put_feed_watch_finished_callback));
}

void MainFeedWidget::_put_feed_watch_finished_callback(void* context, put_feed_watch_Ret* ret)
{
    if (ret->code != 0)
        return;
    static_cast<MainFeedWidget*>(context)->ReloadFeed(ret->arg.feed, true);
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->NotifyFeedWatchChanged(ret->arg.feed);
}
