// The context menu of a room (notifications off, leave or hide), files dropped on a room, and the
// result lines of calls and direct transfers written into rooms.
#include "RoomListDlg.h"

#include "ChattingDlg.h"
#include "RoomListModel.h"
#include "RoomListView.h"
#include "common/foundation/Log.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/MenuPlacement.h"
#include "common/widgets/MsgBox.h"
#include "settings/AlertSettingCache.h"

#include <QAction>
#include <QMenu>

void RoomListDlg::SetUpMenu()
{
    menu_ = new QMenu(this);
    alertAction_ = menu_->addAction(tr("NotificationOff"));
    alertAction_->setCheckable(true);
    menu_->addSeparator();
    exitAction_ = menu_->addAction(tr("ExitChattingRoom"));
    connect(alertAction_, &QAction::triggered, this, &RoomListDlg::OnSetAlert);
    connect(exitAction_, &QAction::triggered, this, &RoomListDlg::OnExitChattingRoom);
}

void RoomListDlg::OnRButtonClicked(QPoint globalpt, QModelIndex index)
{
    if (!index.isValid())
        return;
    const RoomInfo* room = GetRoomListModel()->RoomAt(roomList_->indexAt(roomList_->mapFromGlobal(globalpt)));
    if (!room)
        return;
    const bool active = room->state == 1;
    exitAction_->setText(room->roomtype == 1 ? tr("HideChattingRoom") : tr("ExitChattingRoom"));
    exitAction_->setEnabled(active);
    alertAction_->setChecked(!AlertSettingCache::GetInstance()->IsRoomAlertOn(room->room));
    alertAction_->setEnabled(active);
    menuRoom_ = room->room;
    PopupMenuAt(menu_, globalpt);
}

RoomInfo* RoomListDlg::MenuRoom() const
{
    return GetRoomInfo(menuRoom_);
}

void RoomListDlg::OnSetAlert()
{
    const RoomInfo* room = MenuRoom();
    if (!room)
        return;
    put_room_Arg arg;
    arg.room = room->room;
    arg.alert = alertAction_->isChecked() ? 0 : 1;
    api_.put_room(arg, this, reinterpret_cast<void*>(&RoomListDlg::_put_room_finished_callback));
}

void RoomListDlg::_put_room_finished_callback(void* context, put_room_Ret* ret)
{
    if (ret->code != 0)
        return;
    auto* self = static_cast<RoomListDlg*>(context);
    AlertSettingCache::GetInstance()->SetRoomAlert(ret->arg.room, ret->arg.alert == 1);
    self->roomList_->viewport()->update();
    if (ChattingDlg* window = self->GetChattingDlg(ret->arg.room))
        window->RepaintRoomMenu();
}

void RoomListDlg::OnExitChattingRoom()
{
    const RoomInfo* room = MenuRoom();
    if (!room)
        return;
    delete_room_Arg arg;
    arg.room = room->room;
    arg.name = GetRoomListModel()->TitleOf(*room);
    const int answer =
        MsgBox::QuestionWithTexts(this, tr("Confirm"), tr("Do you exit the chatting room?"), tr("yes"), tr("no"));
    if (answer == QMessageBox::No || answer == QMessageBox::Cancel)
        return;
    api_.delete_room(arg, this, reinterpret_cast<void*>(&RoomListDlg::_delete_room_finished_callback));
}

void RoomListDlg::_delete_room_finished_callback(void* context, delete_room_Ret* ret)
{
    if (ret->code != 0)
        return;
    auto* self = static_cast<RoomListDlg*>(context);
    MsgBox::Information(self, tr("Noti"), tr("change to the exit room and conversations are not deleted."),
                        QMessageBox::Ok);
    self->RefreshRoom(ret->arg.room);
}

void RoomListDlg::OnDropFile(qulonglong room, QList<QUrl>& urls)
{
    const RoomInfo* listed = GetRoomInfo(room);
    if (!listed)
        return;
    const RoomInfo target = *listed;
    const int answer = MsgBox::QuestionWithTexts(
        this, tr("Notice"),
        tr("Are you sure you want to send the file to %0?").arg(GetRoomListModel()->TitleOf(target)), tr("yes"),
        tr("no"));
    if (answer == QMessageBox::No || answer == QMessageBox::Cancel)
        return;
    // The question may have let events change the rows.
    if (const RoomInfo* still = GetRoomInfo(room))
        ShowChattingDlg(still, false, urls, QString());
}

void RoomListDlg::PostCallResult(quint64 team, quint64 callee, bool success)
{
    if (!success) {
        MsgBox::Information(this, tr("Error"), tr("Dial failed."), QMessageBox::Ok);
        return;
    }
    const user_info* me = TeamPool::GetInstance()->FindUser(team, SessionStore::GetInstance()->GetMyUserIndex());
    const ShellServices* shell = ShellServices::GetInstance();
    const QString name = me ? me->name : shell ? shell->GetMyName() : QString();
    OpenChatRoom(team, 0, tr("[%0 has been called.]").arg(name), {}, QVector<quint64>{callee});
}

void RoomListDlg::PostFileSendResult(int result, quint64 room, const QString& receiverName, const QString& fileList)
{
    if (room == 0 || result != 1) {
        WriteLog(2, QStringLiteral("RoomListDlg::PostFileSendResult"), "not written [result:%d, room:%llu]", result,
                 qulonglong(room));
        return;
    }
    if (HasRoom(room)) {
        WriteFileSendResult(room, receiverName, fileList);
        return;
    }
    // The list is read when it is first shown, so a send started from a window the directory
    // opened can name a room it doesn't hold yet: the service says whether the room is the member's.
    QVector<QPair<QString, QString>>& waiting = pendingFileSends_[room];
    waiting.append(qMakePair(receiverName, fileList));
    if (waiting.size() > 1)
        return;
    get_room_Arg arg;
    arg.room = room;
    if (!api_.get_room(arg, this, reinterpret_cast<void*>(&RoomListDlg::_get_room_finished_callback_filesend))) {
        pendingFileSends_.remove(room);
        WriteLog(1, QStringLiteral("RoomListDlg::PostFileSendResult"), "[ERROR] room not read [room:%llu]",
                 qulonglong(room));
    }
}

void RoomListDlg::_get_room_finished_callback_filesend(void* context, get_room_Ret* ret)
{
    auto* self = static_cast<RoomListDlg*>(context);
    const QVector<QPair<QString, QString>> waiting = self->pendingFileSends_.take(ret->arg.room);
    if (!self->TakeRoomOfEvent(ret) || !self->HasRoom(ret->arg.room)) {
        WriteLog(2, QStringLiteral("RoomListDlg::_get_room_finished_callback_filesend"),
                 "not written [room:%llu, code:%d]", qulonglong(ret->arg.room), ret->code);
        return;
    }
    for (const auto& result : waiting)
        self->WriteFileSendResult(ret->arg.room, result.first, result.second);
}

void RoomListDlg::WriteFileSendResult(quint64 room, const QString& receiverName, const QString& fileList)
{
    const ShellServices* shell = ShellServices::GetInstance();
    const QString rule(24, QLatin1Char('='));
    QString text = QStringLiteral("%0 %1").arg(tr("[FileSend]"), tr("complete")) +
                   QStringLiteral(" (%0 -> %1)").arg(shell ? shell->GetMyName() : QString(), receiverName) +
                   QLatin1Char('\n') + rule;
    if (!fileList.isEmpty())
        text += QStringLiteral("\n%0").arg(fileList);
    text += rule;
    post_message_Arg arg;
    arg.room = room;
    arg.type = 1;
    arg.content = text;
    api_.post_message(arg, this, reinterpret_cast<void*>(&RoomListDlg::_post_message_finished_callback));
}

void RoomListDlg::_post_message_finished_callback(void* context, post_message_Ret* ret)
{
    if (ret->code != 0) {
        WriteLog(1, QStringLiteral("RoomListDlg::_post_message_finished_callback"), "[ERROR] [room:%llu, code:%d]",
                 qulonglong(ret->arg.room), ret->code);
        return;
    }
    auto* self = static_cast<RoomListDlg*>(context);
    if (ChattingDlg* window = self->GetChattingDlg(ret->arg.room))
        window->RequestNewerMessages();
    else
        self->RefreshRoom(ret->arg.room);
}
