#pragma once

#include "common/session/RoomInfo.h"

#include "api/EventRecords.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QVector>
#include <QWidget>

class ChattingDlg;
class RoomListModel;
class Norvaneapi;
struct RoomInfo;

// How many member names a room title shows before "..."; the edge configuration may change it.
extern int RoomNameUserCount;

// The member's chat rooms of all teams, the conversation view of the change-view window, and the
// map of their open chat windows, at most one per room. Other windows open chats through it, and
// every window showing a room titles it with its rule.
class RoomListDlg : public QWidget
{
    Q_OBJECT

public:
    explicit RoomListDlg(QWidget* parent = nullptr);
    ~RoomListDlg() override;

    // The room's own name; else the other members' names (known ones sorted, then the unknown in
    // member order) joined by ",", cut with "..." after RoomNameUserCount names.
    static QString MakeRoomTitle(quint64 team, const QString& name, const QVector<quint64>& users);

    // Opens the chat of a room; with room 0, the room of exactly these members (found or created),
    // handing it the text to start with and the files to send.
    virtual void OpenChatRoom(quint64 team, quint64 room, const QString& text, const QList<QUrl>& files,
                              const QVector<quint64>& users);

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

    // The listed rooms, in the list's order.
    RoomListModel* GetRoomListModel() const { return roomListModel_; }
    // Merges the fields of the record's mask into the listed room and repaints its row; the record's
    // mask is cleared. Nothing for a room that is not listed.
    void UpdateRoomInfo(RoomInfo& room);
    void RedrawRoom(quint64 room);

    // ---- What the search window asks of the room list
    // The listed room of that index, or null (also for room 0).
    const RoomInfo* GetRoomInfo(quint64 room) const;

    // ---- What a finished direct transfer writes into the room it was started from
    void PostFileSendResult(int kind, quint64 room, const QString& peerName, const QString& listing);

signals:
    // A chat was asked for; the chat window takes it from here.
    void sig_OpenChatRoom(quint64 team, quint64 room, const QString& text, const QList<QUrl>& files,
                          const QVector<quint64>& users);

public slots:
    // Server events about rooms, delivered by the event thread while it waits.
    void OnEventUpdateRoomMsg(const get_events_Ret::Event_Chat* event);
    void OnEventUpdateRoomState(const get_events_Ret::Event_Chat* event);

private slots:
    void OnChattingDlgDestroyed(QObject* obj);

private:
    QMap<quint64, ChattingDlg*> chattingDlgs_;
    RoomListModel* roomListModel_;
    Norvaneapi* fileSendApi_ = nullptr; // created by the first result
};
