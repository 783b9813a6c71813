#pragma once

#include "api/EventRecords.h"

#include <QMap>
#include <QVector>
#include <QWidget>

class ChattingDlg;

// The conversation view of the change-view window: the member's rooms of all teams and the map
// of their open chat windows, at most one per room.
class RoomListDlg : public QWidget
{
    Q_OBJECT
public:
    explicit RoomListDlg(QWidget* parent = nullptr);
    ~RoomListDlg() override;

    // The open chat window of the room, or null.
    ChattingDlg* GetChattingDlg(quint64 room) const;
    // Takes an opened chat window into the map; it leaves the map when it is destroyed.
    void AddChattingDlg(ChattingDlg* window);

    // Asks the service for the room list again.
    void RequestRoomList();
    // Repaints the list and every open chat window.
    void RefreshOpenRooms();
    // Drops the rooms of a team the member no longer belongs to.
    void RemoveTeamRooms(quint64 team);
    // Whether one of the users is a member of a listed room.
    bool IsAnyUserInRooms(const QVector<quint64>& users) const;

public slots:
    // Server events about rooms, delivered by the event thread while it waits.
    void OnEventUpdateRoomMsg(const get_events_Ret::Event_Chat* event);
    void OnEventUpdateRoomState(const get_events_Ret::Event_Chat* event);

private slots:
    void OnChattingDlgDestroyed(QObject* obj);

private:
    QMap<quint64, ChattingDlg*> chattingDlgs_;
};
