#pragma once

#include "common/session/RoomInfo.h"

#include <QAbstractListModel>
#include <QDate>
#include <QHash>
#include <QVector>

// The rooms of a room list, one row each and at most one row per room, in one of two orders: unread
// rooms and the latest message first (the main list), or active, one-to-one and latest first (the
// room-name search results). Row pointers it hands out are valid until the rows change.
class RoomListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit RoomListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The last sender, the last message and its time, for Qt::DisplayRole only.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QModelIndex IndexOfRoom(quint64 room) const;
    RoomInfo* RoomAt(const QModelIndex& index);
    const RoomInfo* RoomAt(const QModelIndex& index) const;
    // Appends the room unless it is listed already.
    void AddRoom(const RoomInfo& room);
    void Clear();
    void RemoveTeamRooms(quint64 team);
    void SortRooms();
    RoomInfo* FindRoomWithUser(quint64 team, quint64 user, int roomType);
    void SetStateOrder(bool on) { stateOrder_ = on; }
    const QVector<RoomInfo>& GetRooms() const { return rooms_; }

    // The sort orders: whether a goes before b.
    static bool LessByUnreadAndTime(const RoomInfo& a, const RoomInfo& b);
    static bool LessByStateTypeAndTime(const RoomInfo& a, const RoomInfo& b);
    // Copies the fields of the source's mask into the target.
    static void MergeRoomInfo(const RoomInfo& source, RoomInfo& target);

    // The texts a row shows, made once and kept until the room's record changes (ForgetTitle) or
    // a member's profile does (ForgetTitles), so painting and searching do not rebuild them row
    // by row: the title, the members' names, the last message as one plain line and the time.
    QString TitleOf(const RoomInfo& room) const;
    QString MemberNamesOf(const RoomInfo& room) const;
    QString LastMessageOf(const RoomInfo& room) const;
    QString TimeTextOf(const RoomInfo& room) const;
    void ForgetTitle(quint64 room);
    void ForgetTitles();

private:
    struct Titles
    {
        QString title;
        QString memberNames;
        QString lastMessage;
        QString timeText;
        qint64 timeGoodUntil = 0; // the time's text depends on the day it is shown: until midnight
        bool hasTitle = false;
        bool hasMemberNames = false;
        bool hasLastMessage = false;
    };

    QVector<RoomInfo> rooms_;
    bool stateOrder_ = false;
    mutable QHash<quint64, Titles> titles_;
};
