// Filling the message list: the first page, older pages on top, newer messages at the bottom,
// date and loading rows, the notice of a new message, and the read counts.
#include "ChattingDlg.h"

#include "MsgListItemDelegate.h"
#include "MsgListView.h"
#include "RoomListDlg.h"
#include "common/foundation/Log.h"
#include "common/foundation/TimeFormat.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"
#include "common/widgets/PixPool.h"
#include "settings/TranslucentMsgNoticeDlg.h"

#include <QApplication>
#include <QDateTime>
#include <QPropertyAnimation>
#include <QScrollBar>

namespace {

constexpr int kThumbnailSize = 300;

// Depends on the order of the row kinds: RowUploadFailed must stay the lowest and RowUploadFile
// the highest of the member's unsent rows, with no other kind between them.
bool IsOwnPending(int kind)
{
    return kind <= RowUploadFile && kind >= RowUploadFailed;
}

// A range test as well, so a new message kind has to lie between MsgText and MsgQuit to count as a
// message. Date, loading, notice and pending rows fall outside, which lets the searches below skip
// them.
bool IsMessage(int kind)
{
    return kind >= MsgText && kind <= MsgQuit;
}

// The seconds are turned into local time, so day borders in the list follow the clock of this
// machine.
QDate DateOf(quint64 created)
{
    return QDateTime::fromSecsSinceEpoch(qint64(created)).date();
}

QString DateText(const QDate& date)
{
    return FormatDateYMD(date, QDateTime());
}

} // namespace

// A negative row means "at the end". Returns the row below the inserted one, or -1 if the model
// did not take the message. With 10 rows of which the last 2 are pending, row -1 becomes 8 and the
// result is 9.
int ChattingDlg::InsertMessageRow(const msg_info& message, int row)
{
    MsgListModel* model = msgListView_->GetModel();
    if (row < 0) {
        // At the end, but above the member's own rows still in flight or failed.
        row = model->rowCount();
        while (row > 0 && IsOwnPending(model->GetMsg(model->index(row - 1))->type))
            --row;
    }
    const QModelIndex inserted = model->AddMessage(row, message);
    if (!inserted.isValid())
        return -1;
    if (message.type == MsgFile && (message.file.type == 2 || message.file.type == 3))
        msgListView_->RefreshImageViewer();
    // The batch size follows the row count, so a batched layout covers the whole list in one pass;
    // it is kept at 1 or more.
    msgListView_->setBatchSize(qMax(1, model->rowCount()));
    return inserted.row() + 1;
}

int ChattingDlg::InsertDateRow(const QString& text, int row)
{
    if (text.isEmpty())
        return -1;
    msg_info date;
    date.type = RowDate;
    date.content = text;
    return InsertMessageRow(date, row);
}

// Goes straight to the model, without the step over pending rows that InsertMessageRow makes for a
// row at the end.
void ChattingDlg::AddNoticeRow(const QString& text)
{
    if (text.isEmpty())
        return;
    msg_info notice;
    notice.type = RowNotice;
    notice.content = text;
    msgListView_->GetModel()->AppendMessage(notice);
    ScrolltoLast();
}

// Searches from the bottom, where the pending rows stand. Index 0 means no index is known yet and
// matches nothing. Rows of a failed upload are left alone even if the index fits. The result tells
// the caller whether a row was waiting for this message.
bool ChattingDlg::RemovePendingRow(quint64 msgIndex)
{
    if (msgIndex == 0)
        return false;
    MsgListModel* model = msgListView_->GetModel();
    for (int row = model->rowCount() - 1; row >= 0; --row) {
        const msg_info* message = model->GetMsg(model->index(row));
        if (message->msg == msgIndex &&
            (message->type == RowSending || message->type == RowUploadImage || message->type == RowUploadFile)) {
            RemoveRow(row);
            return true;
        }
    }
    return false;
}

void ChattingDlg::RemoveRow(int row)
{
    msgListView_->GetModel()->removeRows(row, 1);
    RedrawListView();
}

// A pending row with this index does not count as shown, so the real message is still inserted and
// the pending row removed afterwards.
bool ChattingDlg::IsShown(quint64 msgIndex) const
{
    // A message's own row stands above the pending row that may carry the same index.
    const MsgListModel* model = msgListView_->GetModel();
    const msg_info* found = model->GetMsg(model->FindMsgIndex(msgIndex));
    return found && IsMessage(found->type);
}

// Walks up past pending, date and notice rows to the lowest real message. The room's own last
// index stands in when there is no such row or the row has no index.
quint64 ChattingDlg::NewestMessageIndex() const
{
    const MsgListModel* model = msgListView_->GetModel();
    for (int row = model->rowCount() - 1; row >= 0; --row) {
        const msg_info* message = model->GetMsg(model->index(row));
        if (IsMessage(message->type))
            return message->msg ? message->msg : roomInfo_.msg;
    }
    return roomInfo_.msg;
}

// Mode 1 asks for messages below the anchor, mode 2 for those above it; mode 0 is used when the
// room has no last message to anchor on. The room's own team goes first, the window's team is the
// fallback.
void ChattingDlg::RequestMessages(int mode, quint64 anchor, void* callback)
{
    get_messages_Arg arg;
    arg.room = roomInfo_.room;
    arg.team = roomInfo_.team ? roomInfo_.team : team_;
    arg.count = PageSize;
    arg.mode = mode;
    arg.anchor = anchor;
    // A request that was not taken must give back the wait cursor here, since OnPrevMsgListClicked
    // has set it and otherwise leaves that to the callback.
    if (!api_.get_messages(arg, this, callback))
        waitCursor_.Restore();
}

void ChattingDlg::RequestFirstPage()
{
    void* init = reinterpret_cast<void*>(&ChattingDlg::_get_messages_finished_callback_init);
    // Kept aside now because MarkRoomRead sets newcount to zero, while the answer still needs the
    // number to find the first unread row.
    unreadAtOpen_ = roomInfo_.newcount;
    if (roomInfo_.msg != 0) {
        // The anchor one above the last message brings the last message itself back.
        if (msgListView_->GetModel()->rowCount() == 0)
            RequestMessages(1, roomInfo_.msg + 1, init);
    } else {
        RequestMessages(0, 0, init);
    }
}

// The steps build on each other: rows first, then the scroll position computed from them, then the
// read state, and last the files and text held back until the first page was in.
void ChattingDlg::_get_messages_finished_callback_init(void* context, get_messages_Ret* ret)
{
    auto* self = static_cast<ChattingDlg*>(context);
    if (self->closing_ || ret->code != 0)
        return;
    self->PrefetchThumbnails(ret->msgs);
    if (!ret->msgs.isEmpty())
        self->InsertOlderMessages(ret->msgs);
    MsgListModel* model = self->msgListView_->GetModel();
    if (model->rowCount() == 0)
        self->InsertDateRow(DateText(QDate::currentDate()), 0);
    // Counts unread rows up from the bottom: 30 rows with 4 unread scroll to row 26. With 45
    // unread the difference is negative and is raised to row 0.
    if (self->unreadAtOpen_ == 0)
        self->ScrolltoLast();
    else
        self->msgListView_->scrollTo(model->index(qMax(0, model->rowCount() - self->unreadAtOpen_)),
                                     QAbstractItemView::EnsureVisible);
    // A minimized window has shown the member nothing yet, so the room stays unread and
    // readPending_ remembers it.
    const bool minimized = self->windowState() & Qt::WindowMinimized;
    if (minimized)
        self->readPending_ = true;
    else
        self->MarkRoomRead();
    if (!minimized)
        self->RequestReadCountsUpdate(true);
    self->RequestNewerMessages();
    if (!self->pendingDropFiles_.isEmpty()) {
        self->OnDropFile(self->pendingDropFiles_);
        self->pendingDropFiles_.clear();
    }
    if (!self->pendingText_.isEmpty()) {
        // Copied and cleared before sending, so nothing that SendText sets off finds the same text
        // still waiting.
        const QString text = self->pendingText_;
        self->pendingText_.clear();
        self->SendText(text);
    }
}

// The list gets a copy whose mask names the unread count alone; roomInfo_ itself keeps its own
// mask.
void ChattingDlg::MarkRoomRead()
{
    roomInfo_.newcount = 0;
    if (RoomListDlg* rooms = RoomListDlg::OfSession()) {
        RoomInfo update = roomInfo_;
        update.updateMask = UpdateUnread;
        rooms->UpdateRoomInfo(update);
        rooms->UpdateUnreadCount(roomInfo_.room);
    }
}

// Expects a page that is not empty, newest message first, and puts each message at row 0. A day's
// heading can therefore be placed only once an earlier day begins. For May 3, May 3, May 2 the
// third message first puts "May 3" on top, then itself, and the line after the loop adds "May 2".
void ChattingDlg::InsertOlderMessages(const QVector<msg_info>& messages)
{
    MsgListModel* model = msgListView_->GetModel();
    const int before = model->rowCount();
    // Starts from the oldest message of the page before. Its heading was removed by the caller,
    // and is put back here if the new page begins on an earlier day.
    QDate previous = oldestMsg_.created ? DateOf(oldestMsg_.created) : QDate();
    for (const msg_info& message : messages) {
        // A message a newer-messages fetch has shown already is not shown twice.
        if (IsShown(message.msg))
            continue;
        const QDate date = DateOf(message.created);
        if (previous.isValid() && !IsSameDay(previous, date))
            InsertDateRow(DateText(previous), 0);
        InsertMessageRow(message, 0);
        previous = date;
    }
    InsertDateRow(DateText(DateOf(messages.last().created)), 0);
    // A full page suggests that more exist, so a loading row goes on top; the answer to the next
    // older page removes it.
    if (messages.size() >= PageSize) {
        msg_info loading;
        loading.type = RowLoading;
        InsertMessageRow(loading, 0);
    }
    // The rows added are also the index of the row that was on top before: 20 rows grown to 53
    // give row 33, so the view stays where the member was reading. On the first page this points
    // past the end, and the init callback scrolls afterwards.
    msgListView_->scrollTo(model->index(model->rowCount() - before), QAbstractItemView::PositionAtTop);
    // Becomes the anchor of the next older page, even if this message was skipped as already
    // shown.
    oldestMsg_ = messages.last();
}

void ChattingDlg::OnPrevMsgListClicked()
{
    if (noOlderMessages_)
        return;
    MsgListModel* model = msgListView_->GetModel();
    // No page has set an anchor yet, as when the rows came from newer messages only; the first row
    // then serves, if it has a positive kind.
    if (oldestMsg_.msg == 0) {
        const msg_info* first = model->FirstMsg();
        if (first && first->type > 0)
            oldestMsg_ = *first;
    }
    if (oldestMsg_.msg == 0)
        return;
    msgListView_->clearSelection();
    waitCursor_.Set();
    RequestMessages(1, oldestMsg_.msg, reinterpret_cast<void*>(&ChattingDlg::_get_messages_finished_callback));
}

void ChattingDlg::RequestNewerMessages()
{
    RequestMessages(2, NewestMessageIndex(), reinterpret_cast<void*>(&ChattingDlg::_get_messages_finished_callback));
}

// Serves both directions, told apart by the mode sent back in the answer. The wait cursor belongs
// to mode 1 alone, but a failed answer restores it in either case.
void ChattingDlg::_get_messages_finished_callback(void* context, get_messages_Ret* ret)
{
    auto* self = static_cast<ChattingDlg*>(context);
    if (self->closing_ || ret->code != 0) {
        self->waitCursor_.Restore();
        return;
    }
    self->PrefetchThumbnails(ret->msgs);
    MsgListModel* model = self->msgListView_->GetModel();
    if (ret->arg.mode == 1) {
        // The loading row goes first because the date heading lies beneath it. The heading is
        // removed only when older messages follow, since InsertOlderMessages then writes it anew;
        // on an empty page it stays.
        const msg_info* top = model->FirstMsg();
        if (top && top->type == RowLoading)
            self->RemoveRow(0);
        if (ret->msgs.isEmpty()) {
            self->noOlderMessages_ = true;
        } else {
            top = model->FirstMsg();
            if (top && top->type == RowDate && top->msg == 0)
                self->RemoveRow(0);
            self->InsertOlderMessages(ret->msgs);
        }
        self->waitCursor_.Restore();
        return;
    }
    if (ret->arg.mode == 2 && !ret->msgs.isEmpty()) {
        // AppendNewerMessages has to run first: it sets followNew_, which AfterNewerMessages uses
        // to choose between scrolling and a notice.
        self->AppendNewerMessages(ret->msgs);
        self->AfterNewerMessages();
        // A full page may not be all: a burst or an outage leaves no gap. A page that moved the
        // newest message on is the only reason to ask again; one that added nothing ends it.
        if (ret->msgs.size() >= PageSize && self->NewestMessageIndex() > ret->arg.anchor)
            self->RequestNewerMessages();
    }
}

// Expects a page that is not empty, oldest message first. Here a heading goes in before the first
// message of its day, the reverse of InsertOlderMessages.
void ChattingDlg::AppendNewerMessages(const QVector<msg_info>& messages)
{
    MsgListModel* model = msgListView_->GetModel();
    const QScrollBar* bar = msgListView_->verticalScrollBar();
    const quint64 me = SessionStore::GetInstance()->GetMyUserIndex();
    // Must be read before any row is added, because new rows raise the bar's maximum and a list at
    // its bottom would no longer look so.
    followNew_ = messages.last().user == me || bar->value() == bar->maximum();
    const quint64 anchor = NewestMessageIndex();
    // The newest message shown gives the day: the room's own time may already be the new
    // message's, handed over by the room list, which learns of messages first.
    const msg_info* newest = model->GetLastMsg();
    const quint64 shownTime = newest && newest->created ? newest->created : roomInfo_.created;
    QDate previous = shownTime ? DateOf(shownTime) : QDate();
    const msg_info* last = nullptr;
    for (const msg_info& message : messages) {
        // A message shown already (by an event's fetch and a page both) is not shown twice.
        if (message.msg <= anchor || IsShown(message.msg))
            continue;
        const QDate date = DateOf(message.created);
        if (previous.isValid() && !IsSameDay(previous, date))
            InsertDateRow(DateText(date), -1);
        previous = date;
        if (InsertMessageRow(message, -1) < 0)
            continue;
        // Only the member's own message can come before its post's answer; that answer takes the
        // index out again.
        if (!RemovePendingRow(message.msg) && message.user == me)
            arrivedMsgs_.insert(qint64(message.msg), true);
        // Only text and files are preferred for the room list's preview; if the page added none,
        // the model's last message is used below.
        if (message.type == MsgText || message.type == MsgFile)
            last = &message;
    }
    const msg_info* shown = last ? last : model->GetLastMsg();
    if (shown) {
        roomInfo_.created = shown->created;
        roomInfo_.msgtype = shown->type;
        roomInfo_.content = shown->content;
        roomInfo_.file = shown->file;
    }
    // Moves on to the end of the page even when all its messages were skipped as shown.
    roomInfo_.msg = messages.last().msg;
    RoomListDlg* rooms = RoomListDlg::OfSession();
    if (!rooms)
        return;
    if (rooms->HasRoom(roomInfo_.room)) {
        RoomInfo update = roomInfo_;
        update.updateMask = UpdateTime | UpdateLastMsg | UpdateContent | UpdateMsgType;
        rooms->UpdateRoomInfo(update);
        rooms->UpdateUnreadCount(roomInfo_.room);
    } else {
        rooms->RefreshRoom(roomInfo_.room);
    }
}

// Only an active window reports the messages as read. Otherwise the counts are fetched without
// marking, and readPending_ keeps the reading for later.
void ChattingDlg::AfterNewerMessages()
{
    if (closing_)
        return;
    FollowNewMessages();
    RedrawListView();
    if (QApplication::activeWindow() == this) {
        RequestReadCounts();
    } else {
        RequestReadCountsUpdate(false);
        readPending_ = true;
    }
}

// Runs again when the read counts arrive, still with the followNew_ of the last page.
void ChattingDlg::FollowNewMessages()
{
    const msg_info* last = msgListView_->GetModel()->LastMsg();
    if (followNew_)
        ScrolltoLast();
    else if (last)
        ShowLastMessageNotice(*last);
}

void ChattingDlg::ShowLastMessageNotice(const msg_info& message)
{
    // Without a scroll bar the whole list is in view and a notice would tell nothing new.
    if (!msgListView_->verticalScrollBar()->isVisible())
        return;
    // A click on the notice comes back as ScrolltoLast of this window.
    if (!lastMsgNotice_)
        lastMsgNotice_ = new TranslucentMsgNoticeDlg(msgListView_);
    lastMsgNotice_->team = team_;
    lastMsgNotice_->message = message;
    // A notice already up just repaints with the new message, so a burst does not restart the
    // slide.
    if (lastMsgNotice_->isVisible()) {
        lastMsgNotice_->update();
        return;
    }
    lastMsgNotice_->show();
    const QRect target = lastMsgNotice_->CalcGeometry();
    auto* slide = new QPropertyAnimation(lastMsgNotice_, "geometry");
    slide->setDuration(700);
    slide->setEasingCurve(QEasingCurve::InOutBack);
    // Starts with height 0 at the target's bottom edge, so the notice grows upwards into place.
    slide->setStartValue(QRect(target.left(), target.bottom(), target.width(), 0));
    slide->setEndValue(target);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void ChattingDlg::ScrolltoLast()
{
    MsgListModel* model = msgListView_->GetModel();
    if (model->rowCount() > 0)
        msgListView_->scrollTo(model->index(model->rowCount() - 1), QAbstractItemView::EnsureVisible);
    if (lastMsgNotice_ && lastMsgNotice_->isVisible())
        lastMsgNotice_->hide();
}

void ChattingDlg::OnMsgListViewScrollEnd()
{
    if (lastMsgNotice_ && lastMsgNotice_->isVisible())
        lastMsgNotice_->hide();
}

// Hands over only pixmaps the pool already holds and skips the rest. Called before the rows go in,
// so the view has them by file id when it first paints.
void ChattingDlg::PrefetchThumbnails(const QVector<msg_info>& messages)
{
    PixPool* pool = PixPool::GetInstance();
    for (const msg_info& message : messages) {
        if (message.type != MsgFile)
            continue;
        const thumbnail_info& thumb = message.file.thumbnail;
        const QString url = PixPool::MakeThumbUrl(thumb.host, thumb.path, thumb.width, thumb.height, kThumbnailSize);
        if (url.isEmpty() || !pool->IsCached(url))
            continue;
        const QPixmap cached = pool->GetCachedPixmap(url, true);
        if (!cached.isNull())
            msgListView_->CacheThumbnail(message.file.id, cached);
    }
}

void ChattingDlg::OnEventUpdateAfterMsgs()
{
    WriteLog(2, QStringLiteral("ChattingDlg::OnEventUpdateAfterMsgs"), "[room:%llu]", qulonglong(roomInfo_.room));
    RequestNewerMessages();
}

void ChattingDlg::OnEventUpdateReadCount()
{
    WriteLog(2, QStringLiteral("ChattingDlg::OnEventUpdateReadCount"), "[room:%llu]", qulonglong(roomInfo_.room));
    RequestReadCountsUpdate(false);
}

// Asks with read set, and its answer also marks the room read in the list. RequestReadCountsUpdate
// goes to a callback that refreshes the counts and nothing else.
void ChattingDlg::RequestReadCounts()
{
    if (roomInfo_.state == 0)
        return;
    get_messages_status_Arg arg;
    arg.room = roomInfo_.room;
    arg.read = true;
    api_.get_messages_status(arg, this, reinterpret_cast<void*>(&ChattingDlg::_get_messages_status_finished_callback));
}

void ChattingDlg::RequestReadCountsUpdate(bool read)
{
    if (roomInfo_.state == 0)
        return;
    get_messages_status_Arg arg;
    arg.room = roomInfo_.room;
    arg.read = read;
    api_.get_messages_status(arg, this,
                             reinterpret_cast<void*>(&ChattingDlg::_get_messages_status_finished_callback_update));
}

void ChattingDlg::HandReadCounts(const QVector<msg_count_info>& counts)
{
    // Everything runs on the GUI thread: the painter's copy changes only here.
    msgListView_->GetDelegate()->SetReadCounts(counts);
    RedrawListView();
}

void ChattingDlg::_get_messages_status_finished_callback(void* context, get_messages_status_Ret* ret)
{
    auto* self = static_cast<ChattingDlg*>(context);
    if (self->closing_ || ret->code != 0)
        return;
    self->HandReadCounts(ret->counts);
    self->MarkRoomRead();
    self->FollowNewMessages();
    self->RedrawListView();
}

void ChattingDlg::_get_messages_status_finished_callback_update(void* context, get_messages_status_Ret* ret)
{
    auto* self = static_cast<ChattingDlg*>(context);
    if (self->closing_ || ret->code != 0)
        return;
    self->HandReadCounts(ret->counts);
}
