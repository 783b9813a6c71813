#include "MainFeedWidget.h"

#include "CustomFeedWidget.h"
#include "feed/detail/FeedDetailView.h"
#include "feed/groups/FeedGroupListWidget.h"

#include "api/ApiCallbackCast.h"
#include "common/foundation/Log.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "settings/AlertSettingCache.h"

// Feed events pushed by the server. Each slot runs while the event thread waits: it copies what it
// needs into requests and widgets, shows no dialog and waits for nothing. Notices come later, from
// the summary replies.

namespace {

quint64 MyIndex()
{
    return SessionStore::GetInstance()->GetMyUserIndex();
}

QString NameOf(quint64 team, quint64 user)
{
    TeamPool* pool = TeamPool::GetInstance();
    const user_info* member = pool->FindUser(team, user);
    return member ? member->name : pool->GetEmptyUserInfo(team, user, 0).name;
}

QString FirstLine(const QString& text)
{
    const int feed = text.indexOf(QLatin1Char('\n'));
    return feed < 0 ? text : text.left(feed);
}

void LogEvent(const char* slot, const get_events_Ret::Event_Feed* event)
{
    WriteLog(2, QStringLiteral("MainFeedWidget::%1").arg(QLatin1String(slot)), "[type:%d, team:%llu, feed:%llu]",
             event->type, qulonglong(event->team), qulonglong(event->feed));
}

} // namespace

bool MainFeedWidget::AlertAllows(quint64 feedGroup, bool posts, bool watch)
{
    const auto alert = AlertSettingCache::GetInstance()->FindFeedGroupAlert(feedGroup);
    if (!alert)
        return false;
    return watch || (posts ? alert->alertfeed : alert->alertreply);
}

// The news list and the open pages take the posts newer than their first.
void MainFeedWidget::RefreshRecentEverywhere()
{
    LoadRecentFeeds();
    for (CustomFeedWidget* page : Pages())
        page->LoadRecentFeeds();
}

void MainFeedWidget::OnEventNewFeed(const get_events_Ret::Event_Feed* event)
{
    LogEvent("OnEventNewFeed", event);
    RefreshRecentEverywhere();
    if (event->user == MyIndex())
        return;
    if (!event->push && !AlertAllows(event->feedgroup, true, event->watch))
        return;
    RequestPostNotice(*event);
}

// The summary that a post notice is made from; the event's code travels with it.
void MainFeedWidget::RequestPostNotice(const get_events_Ret::Event_Feed& event)
{
    get_feed_summary_Arg arg;
    arg.feed = event.feed;
    arg.flag = false;
    arg.spare1 = event.type;
    api_.get_feed_summary(arg, this, Callback(&MainFeedWidget::_get_feed_summary_finished_callback));
}

// The summary that a reply notice is made from; the event's watch flag and code travel with it.
void MainFeedWidget::RequestReplyNotice(const get_events_Ret::Event_Feed& event, bool tag)
{
    get_feed_reply_summary_Arg arg;
    arg.feed = event.feed;
    arg.reply = event.reply;
    arg.spare1 = event.watch;
    arg.spare2 = event.type;
    api_.get_feed_reply_summary(arg, this,
                                tag ? Callback(&MainFeedWidget::_get_feed_reply_tag_summary_finished_callback)
                                    : Callback(&MainFeedWidget::_get_feed_reply_summary_finished_callback));
}

void MainFeedWidget::OnEventFeedAtTag(const get_events_Ret::Event_Feed* event)
{
    LogEvent("OnEventFeedAtTag", event);
    RefreshRecentEverywhere();
    RequestPostNotice(*event);
}

void MainFeedWidget::OnEventNewReply(const get_events_Ret::Event_Feed* event)
{
    LogEvent("OnEventNewReply", event);
    if (FeedDetailView* view = DetailShowing(event->feed))
        view->RefreshReplies(false);
    else
        RefreshReplyCount(event->feed);
    if (event->user == MyIndex() || event->inform != 1 || !AlertAllows(event->feedgroup, false, event->watch))
        return;
    RequestReplyNotice(*event, false);
}

void MainFeedWidget::OnEventFeedReplyTag(const get_events_Ret::Event_Feed* event)
{
    LogEvent("OnEventFeedReplyTag", event);
    ReloadFeed(event->feed, true);
    RequestReplyNotice(*event, true);
}

void MainFeedWidget::OnEventDeleteReply(const get_events_Ret::Event_Feed* event)
{
    LogEvent("OnEventDeleteReply", event);
    if (FeedDetailView* view = DetailShowing(event->feed))
        view->RefreshReplies(false);
    else
        RefreshReplyCount(event->feed);
}

void MainFeedWidget::OnEventModifyReply(const get_events_Ret::Event_Feed* event)
{
    // Only an open detail view of the post shows replies; the rows show their number alone.
    LogEvent("OnEventModifyReply", event);
    if (FeedDetailView* view = DetailShowing(event->feed))
        view->RefreshReplies(false);
}

void MainFeedWidget::OnEventNewLike(const get_events_Ret::Event_Feed* event)
{
    LogEvent("OnEventNewLike", event);
    if (FeedDetailView* view = DetailShowing(event->feed))
        view->OnNewLike(event->user);
    RefreshLikeCount(event->feed);
}

void MainFeedWidget::OnEventCancelLike(const get_events_Ret::Event_Feed* event)
{
    LogEvent("OnEventCancelLike", event);
    if (FeedDetailView* view = DetailShowing(event->feed))
        view->OnCancelLike(event->user);
    RefreshLikeCount(event->feed);
}

void MainFeedWidget::OnEventModifyFeed(const get_events_Ret::Event_Feed* event)
{
    LogEvent("OnEventModifyFeed", event);
    if (FindFeedGroup(event->feedgroup))
        ReloadFeed(event->feed, true);
}

void MainFeedWidget::OnEventWatchChange(const get_events_Ret::Event_Feed* event)
{
    LogEvent("OnEventWatchChange", event);
    ReloadFeed(event->feed, true);
}

void MainFeedWidget::OnEventDeleteFeed(const get_events_Ret::Event_Feed* event)
{
    LogEvent("OnEventDeleteFeed", event);
    if (event->feedgroup == 0 || event->feed == 0 || !FindFeedGroup(event->feedgroup))
        return;
    if (DetailShowing(event->feed))
        CloseFeedDetail();
    RemoveNewsFeedRow(event->feed);
}

void MainFeedWidget::OnEventFeedGroupConfigChange(const get_events_Ret::Event_FeedGroup* event)
{
    WriteLog(2, QStringLiteral("MainFeedWidget::OnEventFeedGroupConfigChange"), "[team:%ls, feedgroup:%ls]",
             qUtf16Printable(QString::number(event->team)), qUtf16Printable(QString::number(event->feedgroup)));
    switch (event->type) {
    case 17:
        if (!IsFeedGroupListed(event->feedgroup))
            OnReloadFeedGroupList();
        RefreshRecentEverywhere();
        if (groupPage_ && groupPage_->FeedGroup() == quint64(event->feedgroup))
            groupPage_->ReloadFeedGroup();
        break;
    case 18:
        if (IsFeedGroupListed(event->feedgroup))
            RemoveFeedGroup(event->feedgroup);
        RemoveGroupFeeds(event->feedgroup);
        // The page of a group the member has left goes; an event shows no box, so with a detail
        // view open the news comes when that view closes.
        if (groupPage_ && groupPage_->FeedGroup() == quint64(event->feedgroup)) {
            CloseGroupPage();
            if (!detailView_)
                ShowNewsFeed();
        }
        break;
    case 20:
        RefreshFeedGroup(event->feedgroup);
        break;
    default:
        break;
    }
}

void MainFeedWidget::_get_feed_summary_finished_callback(void* context, get_feed_summary_Ret* ret)
{
    if (ret->code != 0)
        return;
    FeedNotifyInfo info;
    info.type = ret->arg.spare1;
    info.team = ret->team;
    info.feedgroup = ret->feedgroup;
    info.feed = ret->arg.feed;
    info.watch = ret->watch;
    info.push = ret->push;
    info.user = ret->user;
    info.content = FirstLine(ret->content);
    info.groupName = ret->groupname;
    static_cast<MainFeedWidget*>(context)->NotifyWhenTeamsLoaded(info, [](FeedNotifyInfo& notice) {
        const QString author = NameOf(notice.team, notice.user);
        notice.text = tr("%0 wrote a new post in %1.").arg(author, notice.groupName);
        notice.names = {author, notice.groupName};
    });
}

void MainFeedWidget::_get_feed_reply_summary_finished_callback(void* context, get_feed_reply_summary_Ret* ret)
{
    if (ret->code == 0)
        static_cast<MainFeedWidget*>(context)->NotifyReply(*ret, false);
}

void MainFeedWidget::_get_feed_reply_tag_summary_finished_callback(void* context, get_feed_reply_summary_Ret* ret)
{
    if (ret->code == 0)
        static_cast<MainFeedWidget*>(context)->NotifyReply(*ret, true);
}

void MainFeedWidget::NotifyReply(const get_feed_reply_summary_Ret& ret, bool tag)
{
    FeedNotifyInfo info;
    info.type = ret.arg.spare2;
    info.team = ret.team;
    info.feedgroup = ret.feedgroup;
    info.feed = ret.arg.feed;
    info.watch = ret.arg.spare1;
    info.user = ret.user;
    info.content = FirstLine(ret.content);
    info.groupName = tag ? QStringLiteral("댓글 태그") : ret.groupname;
    const quint64 postAuthor = ret.feeduser;
    NotifyWhenTeamsLoaded(info, [postAuthor, tag](FeedNotifyInfo& notice) {
        const QString replier = NameOf(notice.team, notice.user);
        const QString author = NameOf(notice.team, postAuthor);
        if (tag)
            notice.text = tr("%0 was tagging you in a reply in %1's posting.").arg(replier, author);
        else if (postAuthor == MyIndex())
            notice.text = tr("%0 was reply in your posting.").arg(replier);
        else
            notice.text = tr("%0 was reply in %1's posting.").arg(replier, author);
        notice.names = {replier, author};
    });
}

void MainFeedWidget::NotifyWhenTeamsLoaded(FeedNotifyInfo info, std::function<void(FeedNotifyInfo&)> name)
{
    SessionStore::GetInstance()->WhenTeamsLoaded(this, [this, info, name = std::move(name)]() mutable {
        name(info);
        OnNotifyFeed(info);
    });
}
