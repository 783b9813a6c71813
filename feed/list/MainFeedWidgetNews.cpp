#include "MainFeedWidget.h"

#include "CustomFeedWidget.h"
#include "FeedListGuideItemWidget.h"
#include "FeedListView.h"
#include "FeedPageRequest.h"
#include "feed/detail/FeedDetailView.h"
#include "feed/groups/FeedGroupListWidget.h"

#include "api/ApiCallbackCast.h"
#include "common/foundation/Log.h"
#include "common/foundation/ReentryGuard.h"
#include "common/session/TeamPool.h"

#include <QTimer>

#include <algorithm>

// The news feed: the member's posts of every feed group, newest first, ten to a page. A failed
// page leaves the rows as they were.

namespace {

constexpr int kPageSize = 10;

// The one team of a member who has exactly one, else 0.
quint64 OnlyTeam()
{
    const TeamPool* pool = TeamPool::GetInstance();
    QVector<quint64> teams;
    pool->GetTeamIndexList(teams);
    return pool->GetTeamCount() == 1 && teams.size() == 1 && teams.first() != quint64(-1) ? teams.first() : 0;
}

} // namespace

void MainFeedWidget::LoadNewsFeed(bool showPage)
{
    // One busy cursor however many first pages are asked for before the answer.
    if (!busyCursor_.IsSet())
        busyCursor_.Set();
    feedList_->emptyFlag = false;
    olderAnchor_ = 0; // an older page on its way belongs to the list being replaced
    if (showPage) {
        CloseFeedDetail();
        openPage_ = OpenPage();
        ShowOnlyPage(nullptr);
        SetCurrentPage(FeedPageKind::NewsPage, 0, 0);
    }
    if (api_.get_feeds(FeedPageRequest(kPageSize, 0, 0), this, Callback(&MainFeedWidget::_get_feeds_finished_callback)))
        ++firstPagesPending_;
    else if (firstPagesPending_ == 0 && busyCursor_.IsSet())
        busyCursor_.Restore();
}

void MainFeedWidget::ReloadNewsFeed()
{
    LoadNewsFeed(false);
}

// One older page at a time: a second scroll to the end while one is on its way sends nothing.
void MainFeedWidget::LoadOlderFeeds()
{
    if (busyCursor_.IsSet() || newsModel_->noMoreFlag || olderAnchor_ != 0)
        return;
    const Feed* last = newsModel_->GetLastFeedIndex();
    if (!last)
        return;
    if (api_.get_feeds(FeedPageRequest(kPageSize, 1, last->feed), this,
                       Callback(&MainFeedWidget::_get_feeds_finished_callback)))
        olderAnchor_ = last->feed;
}

void MainFeedWidget::OnFeedListScrollEnd()
{
    LoadOlderFeeds();
}

// One request for newer posts at a time; what is asked meanwhile, or while the first page is on its
// way, follows it.
void MainFeedWidget::LoadRecentFeeds()
{
    if (!newerPosts_.Want(busyCursor_.IsSet()))
        return;
    const Feed* first = newsModel_->GetFirstFeedIndex();
    if (!first) {
        newerPosts_.NotSent();
        LoadNewsFeed(false);
        return;
    }
    if (!api_.get_feeds(FeedPageRequest(kPageSize, 2, first->feed), this,
                        Callback(&MainFeedWidget::_get_feeds_finished_callback)))
        newerPosts_.NotSent();
}

void MainFeedWidget::_get_feeds_finished_callback(void* context, get_feeds_Ret* ret)
{
    auto* self = static_cast<MainFeedWidget*>(context);
    const int mode = ret->arg.mode;
    if (mode == 2) {
        self->ApplyNewerPage(*ret);
        return;
    }
    if (mode == 0 && self->firstPagesPending_ > 0)
        --self->firstPagesPending_;
    // Only the last first page asked for fills the list; an older page only the list it was asked for.
    const bool stale = (mode == 0 && self->firstPagesPending_ > 0) ||
                       (mode == 1 && (self->olderAnchor_ == 0 || ret->arg.anchor != self->olderAnchor_));
    if (mode == 1 && !stale)
        self->olderAnchor_ = 0;
    if (ret->code != 0) {
        WriteLog(1, QStringLiteral("MainFeedWidget::_get_feeds_finished_callback"), "error [code:%d, mode:%d]",
                 ret->code, mode);
    } else if (stale) {
        ++self->droppedPages_;
        WriteLog(2, QStringLiteral("MainFeedWidget::_get_feeds_finished_callback"), "dropped [mode:%d, anchor:%llu]",
                 mode, qulonglong(ret->arg.anchor));
    } else {
        self->ApplyFeedsPage(*ret);
    }
    if (mode == 0 && self->firstPagesPending_ == 0 && self->busyCursor_.IsSet()) {
        self->busyCursor_.Restore();
        if (self->newerPosts_.FirstPageIn())
            self->LoadRecentFeeds();
    }
}

// A full page that moved the top leaves more newer posts to ask for.
void MainFeedWidget::ApplyNewerPage(const get_feeds_Ret& ret)
{
    if (ret.code != 0)
        WriteLog(1, QStringLiteral("MainFeedWidget::ApplyNewerPage"), "error [code:%d]", ret.code);
    const Feed* first = newsModel_->GetFirstFeedIndex();
    const quint64 top = first ? first->feed : 0;
    if (ret.code == 0)
        ApplyFeedsPage(ret);
    first = newsModel_->GetFirstFeedIndex();
    const bool moved = first && first->feed != top;
    if (newerPosts_.Answered(ret.code == 0, ret.feeds.size() >= ret.arg.count && moved))
        LoadRecentFeeds();
}

void MainFeedWidget::ApplyFeedsPage(const get_feeds_Ret& ret)
{
    const int mode = ret.arg.mode;
    const bool firstLoad = mode == 0 && firstNewsLoad_;
    if (mode == 0)
        firstNewsLoad_ = false;
    if (ret.feeds.isEmpty()) {
        if (mode == 0) {
            const quint64 team = firstLoad ? OnlyTeam() : 0;
            if (team != 0) {
                ShowTeamFeedPage(team);
            } else {
                newsModel_->Clear();
                ShowNewsGuideRow();
                feedList_->emptyFlag = true;
            }
        } else if (mode == 1) {
            newsModel_->noMoreFlag = true;
            feedList_->viewport()->update();
        }
        return;
    }
    feedList_->emptyFlag = false;
    if (mode == 2) {
        // Newest last in the reply: each goes on top, posts already listed stay as they are.
        for (const feed_info& entry : ret.feeds)
            newsModel_->InsertFeed(0, Feed(entry));
    } else {
        if (mode == 0) {
            newsModel_->Clear();
            newsModel_->noMoreFlag = false;
        }
        QVector<Feed> feeds;
        feeds.reserve(ret.feeds.size());
        // A post that moved into an older page meanwhile is listed once.
        for (const feed_info& entry : ret.feeds) {
            if (mode == 0 || !newsModel_->IndexOfFeed(entry.feed).isValid())
                feeds.append(Feed(entry));
        }
        if (mode == 1 && feeds.isEmpty()) {
            // Nothing new: the anchor would not move, and the same page would come again.
            newsModel_->noMoreFlag = true;
            feedList_->viewport()->update();
            return;
        }
        newsModel_->InsertFeeds(feeds, true);
    }
    // The end is checked again: a page of rows that take no room leaves the list at its end.
    RestartScrollTimers();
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
    feedList_->setIndexWidget(row, widget);
    feedList_->doItemsLayout();
}

// A row of the news list or of an open page.
bool MainFeedWidget::IsFeedListed(qulonglong post) const
{
    if (newsModel_->IndexOfFeed(post).isValid())
        return true;
    const QVector<CustomFeedWidget*> pages = Pages();
    return std::any_of(pages.cbegin(), pages.cend(), [post](CustomFeedWidget* page) { return page->FindFeed(post); });
}

void MainFeedWidget::RefreshLikeCount(qulonglong post)
{
    if (post == 0 || !IsFeedListed(post))
        return;
    get_feed_likes_Arg arg;
    arg.feed = post;
    arg.count = 1;
    arg.anchor = 0;
    api_.get_feed_likes(arg, this, Callback(&MainFeedWidget::_get_feed_likes_finished_callback));
}

void MainFeedWidget::RefreshReplyCount(qulonglong post)
{
    if (post == 0 || !IsFeedListed(post))
        return;
    get_feed_replies_count_Arg arg;
    arg.feed = post;
    api_.get_feed_replies_count(arg, this, Callback(&MainFeedWidget::_get_feed_replies_count_finished_callback));
}

void MainFeedWidget::_get_feed_likes_finished_callback(void* context, get_feed_likes_Ret* ret)
{
    if (ret->code == 0)
        static_cast<MainFeedWidget*>(context)->SetLikeState(ret->arg.feed, ret->cnt, ret->liked);
}

void MainFeedWidget::_get_feed_replies_count_finished_callback(void* context, get_feed_replies_count_Ret* ret)
{
    if (ret->code == 0)
        static_cast<MainFeedWidget*>(context)->SetReplyCount(ret->arg.feed, ret->cnt);
}

void MainFeedWidget::SetLikeState(qulonglong post, int likeCount, bool liked)
{
    if (Feed* row = newsModel_->FindFeed(post)) {
        row->likecount = likeCount;
        row->liked = liked;
        feedList_->viewport()->update();
    }
    for (CustomFeedWidget* page : Pages())
        page->SetLikeState(post, likeCount, liked);
}

void MainFeedWidget::SetReplyCount(qulonglong post, int replyCount)
{
    if (Feed* row = newsModel_->FindFeed(post)) {
        row->replycount = replyCount;
        feedList_->viewport()->update();
    }
    for (CustomFeedWidget* page : Pages())
        page->SetReplyCount(post, replyCount);
}

void MainFeedWidget::ReloadFeed(qulonglong post, bool reloadDetail)
{
    if (post == 0 || !TryEnter(reloadBusy_))
        return;
    ReentryGuard guard(this, &reloadBusy_);
    if (FeedDetailView* view = reloadDetail ? DetailShowing(post) : nullptr)
        view->ReloadFeed(false);
    if (!IsFeedListed(post))
        return;
    api_.get_feeds(FeedPageRequest(1, 2, post - 1), this,
                   Callback(&MainFeedWidget::_get_feeds_reload_finished_callback));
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
    for (CustomFeedWidget* page : Pages())
        page->UpdateFeed(fresh);
    RepaintLater();
}

// Every news row whose field is value goes, with a detail view of one of them; an emptied list
// asks for the first page again.
void MainFeedWidget::RemoveNewsRows(quint64 Feed::*field, QModelIndex (FeedListModel::*find)(quint64) const,
                                    quint64 value)
{
    if (value == 0)
        return;
    if (detailView_ && detailView_->GetFeed().*field == value)
        CloseFeedDetail();
    for (QModelIndex index = (newsModel_->*find)(value); index.isValid(); index = (newsModel_->*find)(value))
        newsModel_->RemoveRow(index.row());
    if (newsModel_->HasNoFeeds())
        LoadNewsFeed(false);
}

void MainFeedWidget::RemoveNewsFeedRow(qulonglong post)
{
    // A deleted post goes from every page that shows it.
    for (CustomFeedWidget* page : Pages())
        page->RemoveFeedRow(post);
    const QModelIndex index = newsModel_->IndexOfFeed(post);
    if (!index.isValid())
        return;
    newsModel_->RemoveRow(index.row());
    if (newsModel_->HasNoFeeds()) {
        newsModel_->Clear();
        ShowNewsGuideRow();
    }
    feedList_->emptyFlag = newsModel_->HasNoFeeds();
}

void MainFeedWidget::RemoveGroupFeeds(qulonglong feedGroup)
{
    RemoveNewsRows(&Feed::feedgroup, &FeedListModel::IndexOfGroup, feedGroup);
    for (CustomFeedWidget* page : Pages())
        page->RemoveRowsWhere(&FeedListModel::IndexOfGroup, feedGroup);
}

void MainFeedWidget::RemoveTeamFeeds(qulonglong team)
{
    if (team == 0)
        return;
    RemoveNewsRows(&Feed::team, &FeedListModel::IndexOfTeam, team);
    if (personalPage_)
        personalPage_->RemoveRowsWhere(&FeedListModel::IndexOfTeam, team);
    const bool teamPage = openPage_.kind == FeedPageKind::TeamPage && openPage_.team == team;
    const bool groupPage = openPage_.kind == FeedPageKind::GroupPage && openPage_.team == team;
    if (teamPage || groupPage) {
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
        FeedListModel::Row* entry = newsModel_->GetRow(newsModel_->index(row));
        if (entry->feed.feedgroup == feedGroup)
            entry->feed.groupname = name;
    }
    feedList_->viewport()->update();
}
