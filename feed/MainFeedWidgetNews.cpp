/*
 * Fills and trims the news list. LoadNewsFeed and LoadRecentFeeds ask for a page, the static
 * callback gets the widget back from its context pointer, and ApplyFeedsPage puts the posts into
 * newsModel_ by the mode of the request: 0 replaces the list, 1 adds older posts below, 2 adds
 * newer ones on top. ReloadFeed fetches one listed post and swaps it in place. The Remove
 * functions take out the rows of a post, group or team, and an emptied list gets a new first page
 * or the guide row. While busyCursor_ is set, a first page is on its way.
 */
#include "MainFeedWidget.h"

#include "FeedGroupListWidget.h"
#include "FeedListGuideItemWidget.h"
#include "FeedListView.h"

#include "api/ApiCallbackCast.h"
#include "common/foundation/Log.h"
#include "common/foundation/ReentryGuard.h"
#include "common/session/TeamPool.h"

#include <QTimer>

// The news feed: the member's posts of every feed group, newest first, ten to a page. A failed
// page leaves the rows as they were.

namespace {

constexpr int kPageSize = 10;

// The reply carries this argument back, so its mode decides where the posts go; anchor is the post
// to count from, 0 for a first page.
get_feeds_Arg NewsPage(int count, int mode, quint64 anchor)
{
    get_feeds_Arg arg;
    arg.count = count;
    arg.mode = mode;
    arg.anchor = anchor;
    arg.filecount = 20;
    arg.filetype = QStringLiteral("media");
    return arg;
}

// The one team of a member who has exactly one, else 0.
quint64 OnlyTeam()
{
    const TeamPool* pool = TeamPool::GetInstance();
    QVector<quint64> teams;
    pool->GetTeamIndexList(teams);
    // Count and list must both say one team, and an index with all bits set counts as none.
    return pool->GetTeamCount() == 1 && teams.size() == 1 && teams.first() != quint64(-1) ? teams.first() : 0;
}

} // namespace

void MainFeedWidget::LoadNewsFeed(bool showPage)
{
    // One busy cursor however many first pages are asked for before the answer.
    if (!busyCursor_.IsSet())
        busyCursor_.Set();
    if (showPage) {
        CloseFeedDetail();
        openPage_ = OpenPage();
        SetCurrentPage(FeedPageKind::NewsPage, 0, 0);
    }
    // When the request is not accepted the cursor goes back here, since LoadRecentFeeds does
    // nothing while it is set.
    if (!api_.get_feeds(NewsPage(kPageSize, 0, 0), this, Callback(&MainFeedWidget::_get_feeds_finished_callback)) &&
        busyCursor_.IsSet())
        busyCursor_.Restore();
}

void MainFeedWidget::ReloadNewsFeed()
{
    LoadNewsFeed(false);
}

void MainFeedWidget::LoadRecentFeeds()
{
    if (busyCursor_.IsSet())
        return;
    const Feed* first = newsModel_->GetFirstFeedIndex();
    if (!first) {
        LoadNewsFeed(false);
        return;
    }
    api_.get_feeds(NewsPage(kPageSize, 2, first->feed), this, Callback(&MainFeedWidget::_get_feeds_finished_callback));
}

void MainFeedWidget::_get_feeds_finished_callback(void* context, get_feeds_Ret* ret)
{
    auto* self = static_cast<MainFeedWidget*>(context);
    if (ret->code != 0) {
        WriteLog(1, QStringLiteral("MainFeedWidget::_get_feeds_finished_callback"), "error [code:%d, mode:%d]",
                 ret->code, ret->arg.mode);
        // Only a first page sets the cursor, so a failed request of another mode must not end the
        // wait for one still running.
        if (ret->arg.mode == 0 && self->busyCursor_.IsSet())
            self->busyCursor_.Restore();
        return;
    }
    self->ApplyFeedsPage(*ret);
}

void MainFeedWidget::ApplyFeedsPage(const get_feeds_Ret& ret)
{
    const int mode = ret.arg.mode;
    // Read before the flag is cleared: only the first successful answer in mode 0 may lead to the
    // team page.
    const bool firstLoad = mode == 0 && firstNewsLoad_;
    if (mode == 0)
        firstNewsLoad_ = false;
    if (ret.feeds.isEmpty()) {
        if (mode == 0) {
            // A member with one team and no news at the first load is taken to that team's page;
            // otherwise the guide row stands in the empty list.
            const quint64 team = firstLoad ? OnlyTeam() : 0;
            if (team != 0) {
                ShowTeamFeedPage(team);
            } else {
                newsModel_->Clear();
                ShowNewsGuideRow();
            }
        } else if (mode == 1) {
            newsModel_->noMoreFlag = true;
            update();
        }
        if (busyCursor_.IsSet() && mode == 0)
            busyCursor_.Restore();
        return;
    }
    // Rows 20, 19 and a reply of 21, 22 give 22, 21, 20, 19.
    if (mode == 2) {
        // Newest last in the reply: each goes on top, posts already listed stay as they are.
        for (const feed_info& entry : ret.feeds)
            newsModel_->InsertFeed(0, Feed(entry));
    } else {
        QVector<Feed> feeds;
        feeds.reserve(ret.feeds.size());
        for (const feed_info& entry : ret.feeds)
            feeds.append(Feed(entry));
        if (mode == 0) {
            newsModel_->Clear();
            newsModel_->noMoreFlag = false;
        }
        newsModel_->InsertFeeds(feeds, true);
    }
    RestartScrollTimers();
    if (busyCursor_.IsSet() && mode == 0)
        busyCursor_.Restore();
    RepaintLater();
}

void MainFeedWidget::RepaintLater()
{
    QTimer::singleShot(RepaintAfterLoadMs, this, &MainFeedWidget::OnRepaintFeedList);
}

// Shown alone in a news list without posts: the guide to creating a feed group.
void MainFeedWidget::ShowNewsGuideRow()
{
    if (!newsModel_->HasNoFeeds())
        return;
    Feed guide;
    guide.kind = FeedRowKind::GuideRow;
    const QModelIndex row = newsModel_->InsertFeeds({guide}, false);
    if (!row.isValid())
        return;
    auto* widget = new FeedListGuideItemWidget(feedList_);
    widget->mode = 0;
    widget->team = 0;
    // The view takes ownership of the widget and drops it with the row.
    feedList_->setIndexWidget(row, widget);
    feedList_->doItemsLayout();
}

bool MainFeedWidget::IsFeedListed(qulonglong post) const
{
    return newsModel_->IndexOfFeed(post).isValid();
}

void MainFeedWidget::ReloadFeed(qulonglong post, bool reloadDetail)
{
    static bool busy = false;
    // The test for 0 also keeps post - 1 below from wrapping round.
    if (post == 0 || !TryEnter(busy))
        return;
    ReentryGuard guard(&busy);
    Q_UNUSED(reloadDetail) // the detail view refreshes itself once it exists
    if (!IsFeedListed(post))
        return;
    // Mode 2 answers with posts after the anchor, oldest first, so one post after 499 is post 500
    // itself. If that is gone a later one may come, which ApplyReloadedFeed looks up by its own
    // number.
    api_.get_feeds(NewsPage(1, 2, post - 1), this, Callback(&MainFeedWidget::_get_feeds_reload_finished_callback));
}

void MainFeedWidget::_get_feeds_reload_finished_callback(void* context, get_feeds_Ret* ret)
{
    if (ret->code == 0 && !ret->feeds.isEmpty())
        static_cast<MainFeedWidget*>(context)->ApplyReloadedFeed(*ret);
}

void MainFeedWidget::ApplyReloadedFeed(const get_feeds_Ret& ret)
{
    const Feed fresh(ret.feeds.first());
    if (Feed* row = newsModel_->FindFeed(fresh.feed)) {
        *row = fresh;
        newsModel_->RefreshFeedRow(row);
    }
    RepaintLater();
}

// Every news row whose field is value goes, with a detail view of one of them; an emptied list
// asks for the first page again.
void MainFeedWidget::RemoveNewsRows(quint64 Feed::*field, QModelIndex (FeedListModel::*find)(quint64) const,
                                    quint64 value)
{
    if (value == 0)
        return;
    const Feed* shown = newsModel_->FindFeed(detailPost_);
    if (shown && shown->*field == value)
        CloseFeedDetail();
    // Each removal shifts the rows below, so the index is looked up again instead of being kept.
    for (QModelIndex index = (newsModel_->*find)(value); index.isValid(); index = (newsModel_->*find)(value))
        newsModel_->RemoveRow(index.row());
    if (newsModel_->HasNoFeeds())
        LoadNewsFeed(false);
}

void MainFeedWidget::RemoveNewsFeedRow(qulonglong post)
{
    const QModelIndex index = newsModel_->IndexOfFeed(post);
    if (!index.isValid())
        return;
    newsModel_->RemoveRow(index.row());
    // Unlike RemoveNewsRows this asks the server for nothing: the guide row takes the place of the
    // last post.
    if (newsModel_->HasNoFeeds()) {
        newsModel_->Clear();
        ShowNewsGuideRow();
    }
}

void MainFeedWidget::RemoveGroupFeeds(qulonglong feedGroup)
{
    RemoveNewsRows(&Feed::feedgroup, &FeedListModel::IndexOfGroup, feedGroup);
}

void MainFeedWidget::RemoveTeamFeeds(qulonglong team)
{
    if (team == 0)
        return;
    RemoveNewsRows(&Feed::team, &FeedListModel::IndexOfTeam, team);
    const bool teamPage = openPage_.kind == FeedPageKind::TeamPage && openPage_.team == team;
    const bool groupPage = openPage_.kind == FeedPageKind::GroupPage && openPage_.team == team;
    if (teamPage || groupPage) {
        // The record is cleared before the switch. The news feed comes forward only if the group
        // list still has a team or group selected to match the page, so a member who has moved
        // elsewhere is left there.
        openPage_ = OpenPage();
        if ((teamPage && groupList_->HasSelectedTeam()) || (groupPage && groupList_->HasSelectedFeedGroup()))
            ShowNewsFeed();
    }
}

void MainFeedWidget::UpdateFeedGroupNameInFeeds(qulonglong feedGroup, const QString& name)
{
    if (feedGroup == 0)
        return;
    for (int row = 0; row < newsModel_->rowCount(); ++row) {
        // Rows are changed in place without a model signal, hence the repaint of the viewport
        // after the loop.
        FeedListModel::Row* entry = newsModel_->GetRow(newsModel_->index(row));
        if (entry->feed.feedgroup == feedGroup)
            entry->feed.groupname = name;
    }
    feedList_->viewport()->update();
}
