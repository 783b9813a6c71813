// Opening and creating rooms, and the map of open chat windows.
#include "RoomListDlg.h"

#include "ChattingDlg.h"
#include "RoomListModel.h"
#include "RoomListView.h"
#include "common/foundation/IdList.h"
#include "common/foundation/Log.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/WindowPlacement.h"

namespace {

QStringList UrlTexts(const QList<QUrl>& urls)
{
    QStringList texts;
    for (const QUrl& url : urls)
        texts.append(url.toString());
    return texts;
}

QList<QUrl> TextUrls(const QStringList& texts)
{
    QList<QUrl> urls;
    for (const QString& text : texts)
        urls.append(QUrl(text));
    return urls;
}

bool IsLocked()
{
    const ShellServices* shell = ShellServices::GetInstance();
    return shell && shell->IsAppLocked();
}

} // namespace

ChattingDlg* RoomListDlg::GetChattingDlg(quint64 room) const
{
    return chattingDlgs_.value(room, nullptr);
}

void RoomListDlg::AddChattingDlg(ChattingDlg* window)
{
    chattingDlgs_.insert(window->GetRoomIndex(), window);
    // When destroyed() comes the window is a plain QObject: it is known by its address, never cast
    // to what it was.
    connect(window, &QObject::destroyed, this, [this, window] {
        const QList<quint64> keys = chattingDlgs_.keys(window);
        if (keys.size() == 1)
            chattingDlgs_.remove(keys.first());
    });
}

QWidget* RoomListDlg::ShowChattingDlg(const RoomInfo* room, bool minimized, const QList<QUrl>& files,
                                      const QString& text)
{
    if (!room || room->room == 0)
        return nullptr;
    if (GetChattingDlg(room->room))
        return ActivateChattingDlg(room->room, files, text);
    WriteLog(2, QStringLiteral("RoomListDlg::ShowChattingDlg"), "[room:%llu, minimized:%d, files:%d, text:%d]",
             qulonglong(room->room), int(minimized), files.size(), text.size());
    auto* window = new ChattingDlg(room->team);
    window->setAttribute(Qt::WA_DeleteOnClose);
    const RoomInfo* listed = GetRoomInfo(room->room);
    window->SetRoomInfo(listed ? *listed : *room);
    if (!files.isEmpty())
        window->SetPendingFiles(files);
    if (!text.isEmpty())
        window->SetPendingText(text);
    AddChattingDlg(window);
    window->setModal(false);
    ShellServices* shell = ShellServices::GetInstance();
    if (shell && shell->IsAppLocked()) {
        shell->ShowMinimizedWhenUnlocked(window);
    } else if (minimized) {
        window->showMinimized();
    } else {
        window->show();
        window->setFocus(Qt::OtherFocusReason);
        CascadeChattingDlg(window);
    }
    return window;
}

QWidget* RoomListDlg::ActivateChattingDlg(quint64 room, const QList<QUrl>& files, const QString& text)
{
    ChattingDlg* window = GetChattingDlg(room);
    if (!window || IsLocked())
        return nullptr;
    if (window->isHidden())
        window->show();
    if (window->isMinimized())
        window->showNormal();
    if (!window->isActiveWindow())
        window->activateWindow();
    if (!files.isEmpty())
        window->OnDropFile(files);
    if (!text.isEmpty())
        window->SendText(text);
    return window;
}

void RoomListDlg::CascadeChattingDlg(QWidget* window)
{
    if (!window)
        return;
    for (int round = 0; round < chattingDlgs_.size(); ++round) {
        for (ChattingDlg* other : qAsConst(chattingDlgs_)) {
            if (other != window && other->geometry() == window->geometry()) {
                window->setGeometry(window->geometry().translated(5, 5));
                break;
            }
        }
    }
    MoveWidgetIntoScreen(window);
}

void RoomListDlg::OpenChatRoom(quint64 team, quint64 room, const QString& text, const QList<QUrl>& files,
                               const QVector<quint64>& users)
{
    WriteLog(2, QStringLiteral("RoomListDlg::OpenChatRoom"), "team[%llu] room[%llu] users[%d] files[%d]", team, room,
             users.size(), files.size());
    if (RoomInfo* listed = GetRoomInfo(room)) {
        const bool exitedOneToOne = listed->state == 0 && listed->roomtype == 1 && listed->users.size() == 1;
        const user_info* partner =
            exitedOneToOne ? TeamPool::GetInstance()->FindUser(listed->team, listed->users.first()) : nullptr;
        // An exited one-to-one room with an active partner is made anew by the service; with a
        // partner who has gone it opens read-only.
        if (!partner || partner->status != QLatin1String("approval")) {
            ShowChattingDlg(listed, false, files, text);
            return;
        }
    }
    if (RoomInfo* found = GetRoomInfo(FindRoomByMembers(team, users)))
        ShowChattingDlg(found, false, files, text);
    else
        CreateChatRoom(team, users, files, text);
}

quint64 RoomListDlg::FindRoomByMembers(quint64 team, const QVector<quint64>& users) const
{
    for (const RoomInfo& room : GetRoomListModel()->GetRooms()) {
        if (room.team == 0 || room.room == 0 || room.state == 0 || room.roomtype != 2 || room.users.size() < 2 ||
            room.team != team || room.users.size() != users.size())
            continue;
        QVector<quint64> rest = room.users;
        RemoveMatchingIds(rest, users);
        if (rest.isEmpty())
            return room.room;
    }
    return 0;
}

void RoomListDlg::CreateChatRoom(quint64 team, const QVector<quint64>& users, const QList<QUrl>& files,
                                 const QString& text)
{
    post_room_Arg arg;
    arg.team = team;
    arg.users = users;
    arg.spare1 = UrlTexts(files);
    arg.spare2 = text;
    if (!api_.post_room(arg, this, reinterpret_cast<void*>(&RoomListDlg::_post_room_finished_callback)))
        WriteLog(1, QStringLiteral("RoomListDlg::CreateChatRoom"), "not sent [team:%llu, users:%d]", qulonglong(team),
                 users.size());
}

void RoomListDlg::_post_room_finished_callback(void* context, post_room_Ret* ret)
{
    auto* self = static_cast<RoomListDlg*>(context);
    post_room_Arg& arg = ret->arg;
    if (ret->code == 413) {
        MsgBox::Information(self, tr("Information"), tr("Too many users in room."), QMessageBox::Ok);
        return;
    }
    // A refusal that names nobody is no invitation problem: it is reported like any other failure.
    if (ret->code == 403 && !ret->invalid_users.isEmpty()) {
        RemoveMatchingIds(arg.users, ret->invalid_users);
        if (arg.users.isEmpty()) {
            MsgBox::Information(self, tr("Notice"), tr("This user can not be invited."), QMessageBox::Ok);
            return;
        }
        const int answer = MsgBox::QuestionWithTexts(
            self, tr("Notice"), tr("Someone can not be invited. Are you sure you want to proceed except this user?"),
            tr("yes"), tr("no"));
        if (answer != QMessageBox::Yes)
            return;
        if (RoomInfo* found = self->GetRoomInfo(self->FindRoomByMembers(arg.team, arg.users)))
            self->ShowChattingDlg(found, false, {}, QString());
        else
            self->CreateChatRoom(arg.team, arg.users, TextUrls(arg.spare1), arg.spare2);
        return;
    }
    if (ret->code != 0) {
        MsgBox::Information(self, tr("Error"), tr("Unknown error has occurred."), QMessageBox::Ok);
        return;
    }
    RoomInfo* listed = self->GetRoomInfo(ret->room);
    if (!listed) {
        // The room's first message will list it.
        RoomInfo room;
        room.team = arg.team;
        room.room = ret->room;
        room.users = arg.users;
        room.roomtype = arg.users.size() >= 2 ? 2 : 1;
        self->ShowChattingDlg(&room, false, TextUrls(arg.spare1), arg.spare2);
        return;
    }
    if (listed->roomtype == 1 && listed->state == 0) {
        RoomInfo reopened = *listed;
        reopened.state = 1;
        reopened.updateMask = UpdateState;
        self->UpdateRoomInfo(reopened);
        self->UpdateUnreadCount(ret->room);
        listed = self->GetRoomInfo(ret->room);
    }
    self->ShowChattingDlg(listed, false, TextUrls(arg.spare1), arg.spare2);
}

void RoomListDlg::OnNotifyWidgetClicked(RoomInfo roomInfo)
{
    ShellServices* shell = ShellServices::GetInstance();
    if (shell && shell->IsAppLocked()) {
        shell->ShowLoginDlg();
        return;
    }
    if (GetChattingDlg(roomInfo.room)) {
        if (QWidget* window = ActivateChattingDlg(roomInfo.room, {}, QString())) {
            window->raise();
            window->activateWindow();
        }
        return;
    }
    QWidget* window = ShowChattingDlg(&roomInfo, false, {}, QString());
    if (!window)
        return;
    window->raise();
    window->activateWindow();
    if (shell)
        shell->SendAnalyticsEvent(QStringLiteral("01_Notifications"), QStringLiteral("0101_Push_Start"),
                                  QStringLiteral("010101_Push_Conversations"), {});
}

void RoomListDlg::OnRoomListDoubleClick(const QModelIndex& index)
{
    const RoomInfo* listed = GetRoomListModel()->RoomAt(index);
    if (!listed)
        return;
    // A copy: opening may change the rows.
    const RoomInfo room = *listed;
    OpenChatRoom(room.team, room.room, QString(), {}, room.users);
}
