// Paging the notices from the service, and the events and signals that ask for it.
#include "FeedInformList.h"
#include "FeedInformListItem.h"
#include "NotifyWidget.h"

#include "common/foundation/Log.h"
#include "common/foundation/ReentryGuard.h"
#include "common/session/ShellServices.h"
#include "common/widgets/PixPool.h"

#include <QTimer>

namespace {

// TranslucentMsgNoticeDlg looks up its profile picture with the same 150.
constexpr int ThumbnailSize = 150;

// Without a shell or a main window the answer is false, so loads are not held back.
bool MainWindowMinimized()
{
    const ShellServices* shell = ShellServices::GetInstance();
    const QWidget* main = shell ? shell->GetMainWindow() : nullptr;
    return main && main->isMinimized();
}

} // namespace

// Mode 0 reads the first page and takes anchor 0, mode 1 the rows older than the anchor notice,
// mode 2 the newer ones. The arguments come back in the reply, where the finished callback takes
// the list and the mode from them. The result tells only whether the request was started.
bool NotifyWidget::RequestInformFeeds(bool watch, int mode, quint64 anchor)
{
    get_inform_feeds_Arg arg;
    arg.watch = watch;
    arg.count = PageRows;
    arg.mode = mode;
    arg.anchor = anchor;
    return api_.get_inform_feeds(arg, this,
                                 reinterpret_cast<void*>(&NotifyWidget::_get_inform_feeds_finished_callback));
}

// A list that can't be seen is only marked for a full reload at its next ChangeView; the counts
// are requested at once, so they stay current meanwhile.
void NotifyWidget::UpdateCurrent(bool watch)
{
    if (IsListVisible(watch) && !MainWindowMinimized()) {
        RequestInformFeeds(watch, 0, 0);
        return;
    }
    StateOf(watch).pending = 1;
    RequestNews();
}

void NotifyWidget::UpdateRecent(bool watch)
{
    if (!IsListVisible(watch) || MainWindowMinimized()) {
        StateOf(watch).pending = 2;
        RequestNews();
        return;
    }
    FeedInformList* list = GetList(watch);
    // A list shorter than a page is read anew: 12 rows lead to a first-page load, 20 or more to a
    // request for what is newer than the top row. This also covers the empty list, so row 0 exists
    // below.
    if (list->count() < PageRows) {
        UpdateCurrent(watch);
        return;
    }
    RequestInformFeeds(watch, 2, list->ItemAt(0)->noti);
}

// The last row is the oldest one loaded and serves as the anchor; an empty list has none, so
// nothing is requested.
void NotifyWidget::UpdateOlder(bool watch)
{
    FeedInformList* list = GetList(watch);
    if (list->count() == 0)
        return;
    RequestInformFeeds(watch, 1, list->ItemAt(list->count() - 1)->noti);
}

// Returns true when the list is on show, which lets ChangeView clear the pending mark. The
// visibility test comes first so that UpdateCurrent and UpdateRecent take their request path and
// don't set that mark again.
bool NotifyWidget::UpdateNoti(bool watch, bool askNews)
{
    if (!IsListVisible(watch) || MainWindowMinimized()) {
        if (askNews)
            RequestNews();
        return false;
    }
    if (StateOf(watch).pending == 1)
        UpdateCurrent(watch);
    else if (StateOf(watch).pending == 2)
        UpdateRecent(watch);
    return true;
}

void NotifyWidget::OnInformListScrollEnd()
{
    if (!TryEnter(scrollEndBusy_))
        return;
    ReentryGuard guard(this, &scrollEndBusy_);
    if (FeedInformList* list = VisibleList())
        UpdateOlder(list->IsWatchList());
}

void NotifyWidget::AppendRows(FeedInformList* list, const QVector<noti_info>& notis)
{
    // addItem hands each new item over to the list, which deletes it when cleared.
    for (const noti_info& info : notis)
        list->addItem(new FeedInformListItem(info));
}

// An empty reply means no notices at all only for mode 0; for older or newer rows it means there
// are no more, and the list stays as it is. A failed request changes nothing either.
void NotifyWidget::_get_inform_feeds_finished_callback(void* context, get_inform_feeds_Ret* ret)
{
    if (ret->code != 0)
        return;
    auto* self = static_cast<NotifyWidget*>(context);
    FeedInformList* list = self->GetList(ret->arg.watch);
    const int mode = ret->arg.mode;
    if (ret->notis.isEmpty()) {
        if (mode == 0) {
            list->clear();
            list->SetEmptyState(true);
        }
        return;
    }
    list->SetEmptyState(false);
    if (mode == 0) {
        list->clear();
        self->AppendRows(list, ret->notis);
        self->RequestNews();
    } else if (mode == 1) {
        self->AppendRows(list, ret->notis);
    } else {
        // The library hands the newer rows oldest first, so the newest ends on top.
        for (const noti_info& info : ret->notis) {
            // A row the list holds already moves to the top with its new state.
            list->RemoveItem(list->FindItem(info.noti));
            // Each row goes in at the top, so notices 31, 32 and 33 arriving in that order end as
            // 33, 32, 31 above the older rows.
            list->insertItem(0, new FeedInformListItem(info));
        }
        list->doItemsLayout();
        list->viewport()->update();
        self->RequestNews();
    }
    // The widget is the timer's context, so the call is dropped if the panel is destroyed before
    // the delay is over.
    QTimer::singleShot(PageRepaintMs, self, &NotifyWidget::OnRepaintViewPort);
}

// At most one list is on show and loads now; the other gets its pending mark.
void NotifyWidget::Refresh()
{
    UpdateCurrent(false);
    UpdateCurrent(true);
}

void NotifyWidget::OnFeedEvent(const get_events_Ret::Event_Feed& event)
{
    switch (event.type) {
    case et_feed_feed:
    case et_feed_tagfeed:
    case et_feed_tagreply:
        UpdateRecent(event.watch);
        break;
    // A reply to a watched post concerns the watch list. Otherwise it matters only if inform is
    // set, and then the general list is read again.
    case et_feed_reply:
        if (event.watch)
            UpdateRecent(true);
        else if (event.inform != 0)
            UpdateCurrent(false);
        break;
    case et_feed_like:
        if (event.inform != 0)
            UpdateCurrent(false);
        break;
    // A post newly watched can bring newer rows. One no longer watched has to lose rows, and since
    // a request for newer rows only adds or moves them, the whole page is read again.
    case et_feed_watch:
        if (event.watch)
            UpdateRecent(true);
        else
            UpdateCurrent(true);
        break;
    default:
        Refresh();
        break;
    }
}

// The range tests rely on the order of the enum values, and the type decides which event struct
// the cast may assume. The pointer isn't kept after the return; types outside these cases are
// ignored.
void NotifyWidget::OnEventNotify(const get_events_Ret::Event* event)
{
    if (!event)
        return;
    WriteLog(2, QStringLiteral("NotifyWidget::OnEventNotify"), "[type:%d]", event->type);
    if (event->type >= et_feed_feed && event->type <= et_feed_watch) {
        OnFeedEvent(*static_cast<const get_events_Ret::Event_Feed*>(event));
    } else if (event->type >= et_feedgroup_join && event->type <= et_feedgroup_config) {
        UpdateRecent(false);
    } else if (event->type == et_inform_readfeed) {
        Refresh();
    } else if (event->type == et_inform_removefeed) {
        const auto* inform = static_cast<const get_events_Ret::Event_Inform*>(event);
        DeleteNoti(inform->noti, inform->watch, inform->read);
    }
}

// Removes rows for a deletion reported by an event: one notice if noti is nonzero, the rows of
// status 1 and above if read is 1, otherwise the whole list, which is then loaded again.
void NotifyWidget::DeleteNoti(quint64 noti, bool watch, int read)
{
    FeedInformList* list = GetList(watch);
    if (noti != 0) {
        FeedInformListItem* item = list->FindItem(noti);
        // The status is taken before RemoveItem, after which the item must not be touched.
        // Removing a read row triggers no load; an unread or unknown notice does if fewer than a
        // page remain.
        const bool wasRead = item && item->status == 2;
        list->RemoveItem(item);
        if (!wasRead && list->count() < PageRows)
            UpdateCurrent(watch);
        return;
    }
    if (read == 1) {
        RemoveReadRows(list, 1);
        return;
    }
    list->clear();
    UpdateCurrent(watch);
}

// One post can have several notices in both lists, so every row is checked and the search doesn't
// stop at the first match.
void NotifyWidget::OnFeedRead(qulonglong feedIndex)
{
    for (FeedInformList* list : {feedList_, watchList_}) {
        for (int row = 0; row < list->count(); ++row) {
            FeedInformListItem* item = list->ItemAt(row);
            if (item->feed == feedIndex && (item->status == 0 || item->status == 1))
                item->status = 2;
        }
        list->viewport()->update();
    }
    RequestNews();
}

void NotifyWidget::OnFeedWatchStateChange(qulonglong)
{
    Refresh();
}

void NotifyWidget::OnGroupRead(qulonglong)
{
    QTimer::singleShot(GroupReadMs, this, &NotifyWidget::OnFeedRefreshAll);
}

void NotifyWidget::OnFeedRefreshAll()
{
    UpdateCurrent(false);
}

// Runs from the timers set after a page load or a tab switch. The panel may have been hidden by
// then, in which case no list is touched.
void NotifyWidget::OnRepaintViewPort()
{
    if (FeedInformList* list = VisibleList()) {
        list->doItemsLayout();
        list->viewport()->update();
        list->RestartScrollTimer();
    }
    update();
}

void NotifyWidget::OnInformListScrollVisibleUser(QModelIndex firstIndex, QModelIndex lastIndex)
{
    // Ranges reported while pictures are being asked for wait in the queue; so do those reported
    // while no list can be seen.
    visibleUsers_.append({firstIndex, lastIndex});
    if (!TryEnter(visibleUsersBusy_))
        return;
    ReentryGuard guard(this, &visibleUsersBusy_);
    PixPool* pool = PixPool::GetInstance();
    while (!visibleUsers_.isEmpty()) {
        FeedInformList* list = VisibleList();
        if (!list)
            return;
        // The queue holds persistent indexes, which follow their rows and turn invalid when these
        // are removed. Such a range is skipped, as is one from the list of the other tab.
        const auto range = visibleUsers_.takeFirst();
        if (!range.first.isValid() || range.first.model() != list->model())
            continue;
        const int last = range.second.isValid() ? range.second.row() : list->count() - 1;
        // The row count is checked on each pass because the list can shrink while a picture is
        // being requested. An invalid end index means up to the last row.
        for (int row = range.first.row(); row <= last && row < list->count(); ++row) {
            const FeedInformListItem* item = list->ItemAt(row);
            pool->RequestProfileThumb(&api_, item->team, item->user, ThumbnailSize, list->viewport());
        }
    }
}
