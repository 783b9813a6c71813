#pragma once

#include <QCoreApplication>
#include <QString>
#include <QVector>

// How many member names a room title shows before "..."; the edge configuration may change it.
extern int RoomNameUserCount;

// The room list panel. For now it holds the one rule that titles a room, which every window
// showing a room uses.
class RoomListDlg
{
    Q_DECLARE_TR_FUNCTIONS(RoomListDlg)

public:
    // The room's own name; else the other members' names (known ones sorted, then the unknown in
    // member order) joined by ",", cut with "..." after RoomNameUserCount names.
    static QString MakeRoomTitle(quint64 team, const QString& name, const QVector<quint64>& users);
};
