#include "RoomListDlg.h"

#include "ChattingDlg.h"
#include "RoomListModel.h"
#include "common/session/SessionStore.h"

#include "common/foundation/Log.h"
#include "common/session/TeamPool.h"

#include <algorithm>

int RoomNameUserCount = 10;

QString RoomListDlg::MakeRoomTitle(quint64 team, const QString& name, const QVector<quint64>& users)
{
    if (!name.isEmpty())
        return name;
    if (users.isEmpty())
        return tr("no chatting member");

    const quint64 me = SessionStore::GetInstance()->GetMyUserIndex();
    TeamPool* pool = TeamPool::GetInstance();
    QStringList known;
    QStringList unknown;
    for (quint64 user : users) {
        if (user == me)
            continue;
        if (const user_info* info = pool->FindUser(team, user))
            known.append(info->name);
        else
            unknown.append(pool->GetEmptyUserInfo(team, user, 1).name);
    }
    std::sort(known.begin(), known.end());
    known.append(unknown);

    QString title;
    int count = 0;
    for (const QString& member : qAsConst(known)) {
        title += title.isEmpty() ? member : QStringLiteral(",%0").arg(member);
        if (++count == RoomNameUserCount) {
            title += QStringLiteral("...");
            break;
        }
    }
    return title;
}

RoomListDlg::RoomListDlg(QWidget* parent)
    : QWidget(parent)
    , roomListModel_(new RoomListModel(this))
{
    setObjectName(QStringLiteral("RoomListDlg"));
}

RoomListDlg::~RoomListDlg()
{
    // The windows have no parent; they must not report back to a list that is gone.
    for (ChattingDlg* window : qAsConst(chattingDlgs_))
        disconnect(window, &QObject::destroyed, this, nullptr);
}

ChattingDlg* RoomListDlg::GetChattingDlg(quint64 room) const
{
    return chattingDlgs_.value(room, nullptr);
}

void RoomListDlg::AddChattingDlg(ChattingDlg* window)
{
    chattingDlgs_.insert(window->GetRoomIndex(), window);
    connect(window, &QObject::destroyed, this, &RoomListDlg::OnChattingDlgDestroyed);
}

void RoomListDlg::OnChattingDlgDestroyed(QObject* obj)
{
    for (auto it = chattingDlgs_.begin(); it != chattingDlgs_.end(); ++it) {
        if (it.value() == obj) {
            chattingDlgs_.erase(it);
            return;
        }
    }
}

void RoomListDlg::RequestRoomList()
{
    WriteLog(2, QStringLiteral("RoomListDlg::RequestRoomList"), "start");
}

void RoomListDlg::UpdateRoomInfo(RoomInfo& room)
{
    if (room.room == 0)
        return;
    RoomInfo* listed = roomListModel_->RoomAt(roomListModel_->IndexOfRoom(room.room));
    if (!listed)
        return;
    RoomListModel::MergeRoomInfo(room, *listed);
    room.updateMask = 0;
    RedrawRoom(room.room);
}

void RoomListDlg::RedrawRoom(quint64 room)
{
    const QModelIndex index = roomListModel_->IndexOfRoom(room);
    if (index.isValid())
        emit roomListModel_->dataChanged(index, index);
}

void RoomListDlg::RefreshOpenRooms()
{
    update();
    for (ChattingDlg* window : qAsConst(chattingDlgs_))
        window->update();
}

void RoomListDlg::RemoveTeamRooms(quint64 team)
{
    WriteLog(2, QStringLiteral("RoomListDlg::RemoveTeamRooms"), "[team:%llu]", qulonglong(team));
}

bool RoomListDlg::IsAnyUserInRooms(const QVector<quint64>&) const
{
    // No rooms are listed before the room list has loaded them.
    return false;
}

const RoomInfo* RoomListDlg::GetRoomInfo(quint64 room) const
{
    if (room == 0)
        return nullptr;
    for (const RoomInfo& listed : roomListModel_->GetRooms()) {
        if (listed.room == room)
            return &listed;
    }
    return nullptr;
}

void RoomListDlg::OnEventUpdateRoomMsg(const get_events_Ret::Event_Chat* event)
{
    WriteLog(2, QStringLiteral("RoomListDlg::OnEventUpdateRoomMsg"), "[room:%llu, msg:%llu]", qulonglong(event->room),
             qulonglong(event->msg));
}

void RoomListDlg::OnEventUpdateRoomState(const get_events_Ret::Event_Chat* event)
{
    WriteLog(2, QStringLiteral("RoomListDlg::OnEventUpdateRoomState"), "[room:%llu, type:%d]", qulonglong(event->room),
             event->type);
}

void RoomListDlg::OpenChatRoom(quint64 team, quint64 room, const QString& text, const QList<QUrl>& files,
                               const QVector<quint64>& users)
{
    WriteLog(2, QStringLiteral("RoomListDlg::OpenChatRoom"), "team[%llu] room[%llu] users[%d] files[%d]", team, room,
             users.size(), files.size());
    emit sig_OpenChatRoom(team, room, text, files, users);
}
