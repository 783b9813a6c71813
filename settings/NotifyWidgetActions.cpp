// What the member does with the rows: open, delete, mark unread.
#include "FeedInformList.h"
#include "FeedInformListItem.h"
#include "FeedInformListItemDelegate.h"
#include "NotifyWidget.h"

#include "common/foundation/Log.h"
#include "common/foundation/ReentryGuard.h"
#include "common/session/ShellServices.h"
#include "common/widgets/MsgBox.h"

#include <QCursor>

// A click is tried as delete button, then as profile picture, then as the row itself, and the
// first match wins. TryEnter turns away a click that arrives while an earlier one is still being
// handled.
void NotifyWidget::OnInformListItemClicked(QListWidgetItem* clicked)
{
    if (!TryEnter(itemClickBusy_))
        return;
    ReentryGuard guard(this, &itemClickBusy_);
    auto* item = dynamic_cast<FeedInformListItem*>(clicked);
    if (!item)
        return;
    WriteLog(2, QStringLiteral("NotifyWidget::OnInformListItemClicked"),
             "[groupname:%ls, content:%ls, feedcnt:%d, watchcnt:%d]", qUtf16Printable(item->groupname),
             qUtf16Printable(item->content), feedList_->count(), watchList_->count());
    FeedInformList* list = VisibleList();
    if (!list || item->listWidget() != list)
        return;
    // itemClicked carries no position, so the cursor is read and mapped to viewport coordinates,
    // the ones visualItemRect uses.
    const QPoint at = list->viewport()->mapFromGlobal(QCursor::pos());
    const QModelIndex index = list->model()->index(list->row(item), 0);
    ShellServices* shell = ShellServices::GetInstance();
    if (FeedInformListItemDelegate::DeleteButtonRect(list->visualItemRect(item)).contains(at)) {
        DeleteOne(list->IsWatchList(), *item);
        return;
    }
    if (FeedInformListItemDelegate::ProfileRect(index).contains(at)) {
        if (shell)
            shell->ShowProfileDlg(item->team, item->user, this);
        return;
    }
    // The row counts as read (status 2) as soon as it is clicked, before any page opens and
    // without waiting for the service.
    item->status = 2;
    list->viewport()->update();
    if (!shell)
        return;
    // The item is both a QListWidgetItem, which has a type() of its own, and a noti_info; the cast
    // picks the notice's field.
    const int kind = static_cast<const noti_info&>(*item).type;
    // Kinds 5 to 8 lead to the group page, 0 to 4 and 9 to the post. Another kind, such as 10,
    // opens nothing, yet the row is marked read and the analytics event is still sent.
    if (kind >= 5 && kind <= 8)
        shell->ShowGroupFeedPage(item->team, item->feedgroup);
    else if ((kind >= 0 && kind <= 4) || kind == 9)
        shell->ShowFeedDetail(item->feed, false);
    // The label names the list the member clicked in.
    shell->SendAnalyticsEvent(
        QStringLiteral("01_Notifications"), QStringLiteral("0102_Notifications_Click"),
        list->IsWatchList() ? QStringLiteral("010202_Watchfeed") : QStringLiteral("010201_General"), {});
}

// The row stays in the list for now. A successful reply with a nonzero noti makes the finished
// callback call UpdateCurrent, and the reloaded page no longer depends on this item.
void NotifyWidget::DeleteOne(bool watch, const FeedInformListItem& item)
{
    delete_inform_feeds_Arg arg;
    arg.watch = watch;
    arg.noti = item.noti;
    arg.read = 0;
    api_.delete_inform_feeds(arg, this, reinterpret_cast<void*>(&NotifyWidget::_delete_inform_feeds_finished_callback));
}

void NotifyWidget::OnInformListMenuChangeUnread(FeedInformListItem* item)
{
    FeedInformList* list = VisibleList();
    if (!item || !list || item->listWidget() != list)
        return;
    put_inform_feed_reset_Arg arg;
    arg.noti = item->noti;
    // The row turns unread only if the request could be started. The unread counts follow later,
    // when the reply arrives with code 0 and asks for the news.
    if (!api_.put_inform_feed_reset(arg, this,
                                    reinterpret_cast<void*>(&NotifyWidget::_put_inform_feed_reset_finished_callback)))
        return;
    item->status = 0;
    list->viewport()->update();
}

void NotifyWidget::_put_inform_feed_reset_finished_callback(void* context, put_inform_feed_reset_Ret* ret)
{
    auto* self = static_cast<NotifyWidget*>(context);
    if (ret->code != 0) {
        // The row shows what the service holds: read again.
        if (FeedInformListItem* item = self->watchList_->FindItem(ret->arg.noti)) {
            item->status = 2;
            self->watchList_->viewport()->update();
        }
        return;
    }
    self->RequestNews();
}

void NotifyWidget::OnInformListMenuDeleteRead()
{
    if (FeedInformList* list = VisibleList())
        AskDelete(list->IsWatchList(), 1);
}

void NotifyWidget::OnInformListMenuDeleteAll()
{
    if (FeedInformList* list = VisibleList())
        AskDelete(list->IsWatchList(), 0);
}

// Deletes many rows at once: noti 0 addresses the whole list, and read narrows it to the read rows
// (1) or takes everything (0). Nothing is removed here; the rows go when the service has
// confirmed.
void NotifyWidget::AskDelete(bool watch, int read)
{
    QString text;
    if (read == 1)
        text = watch ? tr("Do you want to delete the read item in watch list?")
                     : tr("Do you want to delete the read item in feed list?");
    else
        text = watch ? tr("Do you want to delete all item in watch list?")
                     : tr("Do you want to delete all item in feed list?");
    // The question box takes the activation from the panel, and event() would hide the panel under
    // its own question without this flag.
    questionOpen_ = true;
    const int answer = MsgBox::Question(this, tr("Delete Notification Item"), text);
    questionOpen_ = false;
    if (answer != QMessageBox::Yes)
        return;
    delete_inform_feeds_Arg arg;
    arg.watch = watch;
    arg.noti = 0;
    arg.read = read;
    api_.delete_inform_feeds(arg, this, reinterpret_cast<void*>(&NotifyWidget::_delete_inform_feeds_finished_callback));
}

// Walks from the bottom up because removing a row shifts those below it: after row 3 is gone, rows
// 0 to 2 keep their numbers. With fromStatus 2 only rows at status 2 or above go; with 1 those at
// status 1 go as well.
void NotifyWidget::RemoveReadRows(FeedInformList* list, int fromStatus)
{
    for (int row = list->count() - 1; row >= 0; --row) {
        FeedInformListItem* item = list->ItemAt(row);
        if (item->status >= fromStatus)
            list->RemoveItem(item);
    }
}

// The reply carries the request's arguments, which tell a single deletion, a deletion of the read
// rows and a full one apart. On failure the list stays untouched.
void NotifyWidget::_delete_inform_feeds_finished_callback(void* context, delete_inform_feeds_Ret* ret)
{
    if (ret->code != 0)
        return;
    auto* self = static_cast<NotifyWidget*>(context);
    const bool watch = ret->arg.watch;
    FeedInformList* list = self->GetList(watch);
    if (ret->arg.noti != 0) {
        self->UpdateCurrent(watch);
        return;
    }
    if (ret->arg.read == 1) {
        self->RemoveReadRows(list, 2);
        // Fewer rows than a page are filled up by reading the first page again: of 20 rows with 12
        // read, 8 remain and the load runs. It is requested directly, so it happens even if the
        // panel has been hidden meanwhile.
        if (list->count() < PageRows)
            self->RequestInformFeeds(watch, 0, 0);
        return;
    }
    list->clear();
    list->SetEmptyState(true);
    self->RequestNews();
}
