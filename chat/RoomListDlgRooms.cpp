// Keeping the rows current: one room read anew, the server events about rooms, merges, look-ups
// for other windows, and the member pictures of the visible rows.
#include "RoomListDlg.h"

#include "ChattingDlg.h"
#include "RoomListModel.h"
#include "RoomListView.h"
#include "common/foundation/Log.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"
#include "common/widgets/PixPool.h"
#include "settings/AlertSettingCache.h"

#include <QApplication>
#include <QLineEdit>
#include <QQueue>

namespace {

constexpr int kThumbnailSize = 150;

} // namespace

void RoomListDlg::RefreshRoom(quint64 room)
{
    get_room_Arg arg;
    arg.room = room;
    api_.get_room(arg, this, reinterpret_cast<void*>(&RoomListDlg::_get_room_finished_callback));
}

void RoomListDlg::MergeOrInsert(const room_info& reply)
{
    RoomInfo room(reply);
    listedSinceRequest_.insert(room.room);
    if (room.room != 0 && HasRoom(room.room)) {
        room.updateMask = UpdateAll;
        UpdateRoomInfo(room);
    } else {
        InsertRoom(room);
    }
    // A room that was not listed yet counts too: the totals follow it at once.
    UpdateUnreadCount(room.room);
}

void RoomListDlg::_get_room_finished_callback(void* context, get_room_Ret* ret)
{
    if (ret->code != 0)
        return;
    auto* self = static_cast<RoomListDlg*>(context);
    self->MergeOrInsert(ret->room);
    RoomInfo room(ret->room);
    self->UpdateOpenChatWindow(room, true);
}

void RoomListDlg::InsertRoom(const RoomInfo& room)
{
    if (room.room == 0)
        return;
    RoomListModel* model = GetRoomListModel();
    model->AddRoom(room);
    model->SortRooms();
    if (!searchEdit_->text().isEmpty())
        SearchRooms(searchEdit_->text());
}

void RoomListDlg::UpdateOpenChatWindow(RoomInfo& room, bool closeIfExited)
{
    ChattingDlg* window = GetChattingDlg(room.room);
    if (!window)
        return;
    room.updateMask = UpdateAll;
    window->UpdateRoomInfo(room);
    window->Refresh();
    if (closeIfExited && room.state == 0)
        window->close();
}

void RoomListDlg::OnEventUpdateRoomMsg(const get_events_Ret::Event_Chat* event)
{
    WriteLog(2, QStringLiteral("RoomListDlg::OnEventUpdateRoomMsg"), "[room:%llu, msg:%llu]", qulonglong(event->room),
             qulonglong(event->msg));
    // The event is lent for this call only: keep the indexes.
    const quint64 room = event->room;
    if (RoomInfo* listed = GetRoomInfo(room)) {
        RoomInfo update = *listed;
        update.msg = event->msg;
        update.updateMask = UpdateLastMsg;
        UpdateRoomInfo(update);
    }
    get_room_Arg arg;
    arg.room = room;
    api_.get_room(arg, this, reinterpret_cast<void*>(&RoomListDlg::_get_room_finished_callback_roommsg));
}

void RoomListDlg::OnEventUpdateRoomState(const get_events_Ret::Event_Chat* event)
{
    WriteLog(2, QStringLiteral("RoomListDlg::OnEventUpdateRoomState"), "[room:%llu, type:%d]", qulonglong(event->room),
             event->type);
    get_room_Arg arg;
    arg.room = event->room;
    api_.get_room(arg, this, reinterpret_cast<void*>(&RoomListDlg::_get_room_finished_callback_roomstate));
}

bool RoomListDlg::TakeRoomOfEvent(const get_room_Ret* ret)
{
    const ShellServices* shell = ShellServices::GetInstance();
    if (ret->code != 0 || !shell || !shell->IsSessionStarted())
        return false;
    AlertSettingCache::GetInstance()->SetRoomAlert(ret->room.room, ret->room.alert);
    MergeOrInsert(ret->room);
    return true;
}

void RoomListDlg::_get_room_finished_callback_roommsg(void* context, get_room_Ret* ret)
{
    auto* self = static_cast<RoomListDlg*>(context);
    if (self->TakeRoomOfEvent(ret))
        self->ShowRoomMessageNotice(RoomInfo(ret->room));
}

void RoomListDlg::ShowRoomMessageNotice(const RoomInfo& reply)
{
    ShellServices* shell = ShellServices::GetInstance();
    const bool fromMe = reply.user == SessionStore::GetInstance()->GetMyUserIndex();
    const bool alertOn = AlertSettingCache::GetInstance()->IsRoomAlertOn(reply.room);
    // A popup shows the message's text: never while the app lock hides the session.
    const bool mayPopUp = shell && !shell->IsAppLocked();
    RoomInfo room = reply;
    if (ChattingDlg* window = GetChattingDlg(room.room)) {
        room.updateMask = UpdateUnread | UpdateName | UpdateState | UpdateMembers;
        window->UpdateRoomInfo(room);
        window->Refresh();
        if (fromMe || !alertOn || window->IsEmojiPickerVisible())
            return;
        QApplication::alert(window, 0);
        if (!window->isActiveWindow() && mayPopUp)
            shell->ShowMsgNotify(room);
        return;
    }
    if (!fromMe && alertOn && mayPopUp)
        shell->ShowMsgNotify(room);
}

void RoomListDlg::_get_room_finished_callback_roomstate(void* context, get_room_Ret* ret)
{
    auto* self = static_cast<RoomListDlg*>(context);
    if (!self->TakeRoomOfEvent(ret))
        return;
    RoomInfo room(ret->room);
    self->UpdateOpenChatWindow(room, true);
}

void RoomListDlg::UpdateRoomInfo(RoomInfo& room)
{
    if (room.room == 0)
        return;
    RoomListModel* model = GetRoomListModel();
    RoomInfo* listed = model->RoomAt(model->IndexOfRoom(room.room));
    if (!listed)
        return;
    model->ForgetTitle(room.room);
    RoomListModel::MergeRoomInfo(room, *listed);
    room.updateMask = 0;
    RedrawRoom(room.room);
}

void RoomListDlg::RedrawRoom(quint64 room)
{
    RoomListModel* model = GetRoomListModel();
    const QModelIndex index = model->IndexOfRoom(room);
    if (index.isValid())
        emit model->dataChanged(index, index);
}

RoomInfo* RoomListDlg::GetRoomInfo(quint64 room) const
{
    if (room == 0)
        return nullptr;
    RoomListModel* model = GetRoomListModel();
    return model->RoomAt(model->IndexOfRoom(room));
}

bool RoomListDlg::HasRoom(quint64 room) const
{
    return GetRoomInfo(room) != nullptr;
}

RoomInfo* RoomListDlg::FindRoomWithUser(quint64 team, quint64 user, int roomType) const
{
    return GetRoomListModel()->FindRoomWithUser(team, user, roomType);
}

bool RoomListDlg::IsAnyUserInRooms(const QVector<quint64>& users) const
{
    for (const RoomInfo& room : GetRoomListModel()->GetRooms()) {
        for (quint64 user : users) {
            if (room.users.contains(user))
                return true;
        }
    }
    return false;
}

void RoomListDlg::RemoveTeamRooms(quint64 team)
{
    GetRoomListModel()->RemoveTeamRooms(team);
}

void RoomListDlg::RefreshOpenRooms()
{
    // A team reload may have renamed members: titles are made again.
    GetRoomListModel()->ForgetTitles();
    roomList_->viewport()->update();
    for (ChattingDlg* window : qAsConst(chattingDlgs_))
        window->Refresh();
}

void RoomListDlg::SetShowExitRoom(bool show)
{
    roomList_->SetShowExitRoom(show);
    RoomListModel* model = GetRoomListModel();
    if (model->rowCount() > 0)
        emit model->dataChanged(model->index(0), model->index(model->rowCount() - 1));
    searchList_->SetShowExitRoom(show);
}

void RoomListDlg::OnProfileChanged(qulonglong, qulonglong)
{
    GetRoomListModel()->ForgetTitles();
    searchList_->GetModel()->ForgetTitles();
    roomList_->RestartScrollTimer();
    for (ChattingDlg* window : qAsConst(chattingDlgs_))
        window->Refresh();
}

void RoomListDlg::RequestVisiblePictures(RoomListView* list, QModelIndex first, QModelIndex last)
{
    RoomListModel* model = list->GetModel();
    if (!first.isValid())
        return;
    if (!last.isValid())
        last = model->index(model->rowCount() - 1);
    for (int row = first.row(); row <= last.row(); ++row) {
        const RoomInfo* room = model->RoomAt(model->index(row));
        if (room && room->roomtype == 1 && room->users.size() == 1)
            PixPool::GetInstance()->RequestProfileThumb(&api_, room->team, room->users.first(), kThumbnailSize,
                                                        list->viewport());
    }
}

namespace {

// Each list's pending (first, last) pairs; a picture that arrives at once may lead back into the
// same slot, which then only queues its pair for the running pass.
struct PictureQueue
{
    QQueue<QPair<QPersistentModelIndex, QPersistentModelIndex>> pairs;
    bool busy = false;
};

template<class Request>
void Drain(PictureQueue& queue, const QModelIndex& first, const QModelIndex& last, Request request)
{
    queue.pairs.enqueue({first, last});
    if (queue.busy)
        return;
    queue.busy = true;
    while (!queue.pairs.isEmpty()) {
        const auto pair = queue.pairs.dequeue();
        request(pair.first, pair.second);
    }
    queue.busy = false;
}

} // namespace

void RoomListDlg::OnScrollVisibleUser(QModelIndex firstIndex, QModelIndex lastIndex)
{
    static PictureQueue queue;
    Drain(queue, firstIndex, lastIndex, [this](const QModelIndex& first, const QModelIndex& last) {
        RequestVisiblePictures(roomList_, first, last);
    });
}

void RoomListDlg::OnSearchScrollVisibleUser(QModelIndex firstIndex, QModelIndex lastIndex)
{
    static PictureQueue queue;
    Drain(queue, firstIndex, lastIndex, [this](const QModelIndex& first, const QModelIndex& last) {
        RequestVisiblePictures(searchList_, first, last);
    });
}
