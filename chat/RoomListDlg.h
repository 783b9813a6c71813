#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QVector>
#include <QWidget>

// How many member names a room title shows before "..."; the edge configuration may change it.
extern int RoomNameUserCount;

// The member's chat rooms, one panel of the main window's left pane. Other windows open chats
// through it, and every window showing a room titles it with its rule.
class RoomListDlg : public QWidget
{
    Q_OBJECT

public:
    explicit RoomListDlg(QWidget* parent = nullptr);

    // The room's own name; else the other members' names (known ones sorted, then the unknown in
    // member order) joined by ",", cut with "..." after RoomNameUserCount names.
    static QString MakeRoomTitle(quint64 team, const QString& name, const QVector<quint64>& users);

    // Opens the chat of a room; with room 0, the room of exactly these members (found or created),
    // handing it the text to start with and the files to send.
    virtual void OpenChatRoom(quint64 team, quint64 room, const QString& text, const QList<QUrl>& files,
                              const QVector<quint64>& users);

signals:
    // A chat was asked for; the chat window takes it from here.
    void sig_OpenChatRoom(quint64 team, quint64 room, const QString& text, const QList<QUrl>& files,
                          const QVector<quint64>& users);
};
