/*
 * Keeps the rooms in one vector, announces row changes to attached views and builds the texts a
 * row shows. Those texts are made on first request and kept in titles_ under the room's number,
 * not its row, so a sort leaves them valid. RoomAt and FindRoomWithUser hand out pointers straight
 * into the vector, and writing through them sends no signal. After such a change the caller has to
 * drop the room's texts with ForgetTitle and restore the order with SortRooms.
 */
#include "RoomListModel.h"

#include "RoomListDlg.h"

#include "common/foundation/MarkupText.h"
#include "common/foundation/TimeFormat.h"
#include "common/session/TeamPool.h"

#include <QDateTime>

#include <algorithm>

RoomListModel::RoomListModel(QObject* parent)
    : QAbstractListModel(parent)
{}

int RoomListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rooms_.size();
}

QVariant RoomListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rooms_.size())
        return QVariant();
    const RoomInfo& room = rooms_.at(index.row());
    QString last = room.msgtype == 2 ? room.file.name : room.content;
    if (room.shortened)
        last += QStringLiteral("...");
    // One arg call fills all three places at once, so a "%1" inside a user name or message is not
    // taken for a place marker.
    return QStringLiteral("%1:\n%2\n(%3)")
        .arg(TeamPool::GetInstance()->GetUserName(room.team, room.user), last, GetTimeText(qint64(room.created)));
}

QModelIndex RoomListModel::IndexOfRoom(quint64 room) const
{
    for (int row = 0; row < rooms_.size(); ++row) {
        if (rooms_.at(row).room == room)
            return index(row);
    }
    return QModelIndex();
}

RoomInfo* RoomListModel::RoomAt(const QModelIndex& index)
{
    if (!index.isValid() || index.model() != this || index.row() >= rooms_.size())
        return nullptr;
    return &rooms_[index.row()];
}

const RoomInfo* RoomListModel::RoomAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rooms_.size())
        return nullptr;
    return &rooms_.at(index.row());
}

void RoomListModel::AddRoom(const RoomInfo& room)
{
    // A room already listed keeps its old record, even when the one passed in differs.
    if (IndexOfRoom(room.room).isValid())
        return;
    beginInsertRows(QModelIndex(), rooms_.size(), rooms_.size());
    // Texts may already be kept for a number that has no row, since the text getters take any
    // RoomInfo.
    titles_.remove(room.room);
    rooms_.append(room);
    endInsertRows();
}

void RoomListModel::Clear()
{
    beginResetModel();
    rooms_.clear();
    titles_.clear();
    endResetModel();
}

void RoomListModel::RemoveTeamRooms(quint64 team)
{
    // Runs from the last row up, so a removal does not shift the rows still to be visited.
    for (int row = rooms_.size() - 1; row >= 0; --row) {
        if (rooms_.at(row).team != team)
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        // Has to come before the removal, as the room's number is read from the row itself.
        titles_.remove(rooms_.at(row).room);
        rooms_.remove(row);
        endRemoveRows();
    }
}

bool RoomListModel::LessByUnreadAndTime(const RoomInfo& a, const RoomInfo& b)
{
    // Only whether there are unread messages counts, not how many: 1 and 7 unread tie and the time
    // decides. A room with 3 unread created at 100 goes before a read one created at 900.
    if ((a.newcount != 0) != (b.newcount != 0))
        return a.newcount != 0;
    return a.created > b.created;
}

bool RoomListModel::LessByStateTypeAndTime(const RoomInfo& a, const RoomInfo& b)
{
    // State outranks type and type outranks time: state 1, type 2, created 100 goes before state
    // 0, type 1, created 900. Equal rooms give false both ways, as std::sort requires.
    if ((a.state == 1) != (b.state == 1))
        return a.state == 1;
    if ((a.roomtype == 1) != (b.roomtype == 1))
        return a.roomtype == 1;
    return a.created > b.created;
}

void RoomListModel::SortRooms()
{
    // Rooms that compare equal may change places, as std::sort is not stable. Pointers and row
    // numbers taken earlier stand for a place in the list, not for the room that was there.
    std::sort(rooms_.begin(), rooms_.end(), stateOrder_ ? &LessByStateTypeAndTime : &LessByUnreadAndTime);
    if (!rooms_.isEmpty())
        emit dataChanged(index(0), index(rooms_.size() - 1));
}

RoomInfo* RoomListModel::FindRoomWithUser(quint64 team, quint64 user, int roomType)
{
    // The first match in the current order wins, and the room may hold other users besides this
    // one.
    for (RoomInfo& room : rooms_) {
        if (room.roomtype == roomType && room.team == team && room.users.contains(user))
            return &room;
    }
    return nullptr;
}

void RoomListModel::MergeRoomInfo(const RoomInfo& source, RoomInfo& target)
{
    // Fields whose bit is not set keep the target's value; a mask of UpdateUnread and UpdateTime
    // changes newcount and created alone. Being static, this cannot reach the kept texts, so the
    // caller forgets them.
    const int mask = source.updateMask;
    if (mask & UpdateRoom)
        target.room = source.room;
    if (mask & UpdateTime)
        target.created = source.created;
    if (mask & UpdateLastMsg)
        target.msg = source.msg;
    if (mask & UpdateContent) {
        target.content = source.content;
        target.file = source.file;
    }
    if (mask & UpdateMsgType)
        target.msgtype = source.msgtype;
    if (mask & UpdateUnread)
        target.newcount = source.newcount;
    if (mask & UpdateName)
        target.name = source.name;
    if (mask & UpdateState)
        target.state = source.state;
    if (mask & UpdateMembers)
        target.users = source.users;
}

QString RoomListModel::TitleOf(const RoomInfo& room) const
{
    // The lookup adds an empty entry when there is none. The flag, not an empty string, tells that
    // the title has not been made, so a title that comes out empty is not built again.
    Titles& cached = titles_[room.room];
    if (!cached.hasTitle) {
        cached.title = RoomListDlg::MakeRoomTitle(room.team, room.name, room.users);
        cached.hasTitle = true;
    }
    return cached.title;
}

QString RoomListModel::MemberNamesOf(const RoomInfo& room) const
{
    Titles& cached = titles_[room.room];
    if (!cached.hasMemberNames) {
        cached.memberNames = RoomListDlg::MakeMemberNames(room.team, room.users);
        cached.hasMemberNames = true;
    }
    return cached.memberNames;
}

QString RoomListModel::LastMessageOf(const RoomInfo& room) const
{
    Titles& cached = titles_[room.room];
    if (cached.hasLastMessage)
        return cached.lastMessage;
    QString message;
    if (room.msgtype == 2) {
        if (room.file.type == 2)
            message = tr("image");
        else if (room.file.type == 3)
            message = tr("video");
        else if (room.file.type == 1)
            message = tr("file : %0").arg(room.file.name);
    } else if (!MarkupToPlainText(room.content, &message)) {
        // Content that cannot be turned into plain text is shown as it came.
        message = room.content;
    }
    // The row has one line for the message, so line breaks become spaces.
    message.replace(QLatin1Char('\n'), QLatin1Char(' '));
    cached.lastMessage = message;
    cached.hasLastMessage = true;
    return message;
}

QString RoomListModel::TimeTextOf(const RoomInfo& room) const
{
    // A new entry has timeGoodUntil at 0, so the first request makes the text. Made at 23:50, it
    // lasts ten minutes, until the next local midnight.
    Titles& cached = titles_[room.room];
    // Asked at every paint of the row: the clock alone is cheap, today's date in local time is not.
    if (QDateTime::currentMSecsSinceEpoch() >= cached.timeGoodUntil) {
        cached.timeText = FormatMessageDate(qint64(room.created));
        cached.timeGoodUntil = QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
    }
    return cached.timeText;
}

// Drops all four kept texts of the room, the time included, not just its title.
void RoomListModel::ForgetTitle(quint64 room)
{
    titles_.remove(room);
}

void RoomListModel::ForgetTitles()
{
    titles_.clear();
}
