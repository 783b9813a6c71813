#pragma once

#include "common/session/RoomInfo.h"

#include <QList>
#include <QUrl>
#include <QWidget>

// The chat window of one room. The room list owns it; it has no parent and deletes itself when
// closed. The room list writes its room record before the first show and keeps it current.
class ChattingDlg : public QWidget
{
    Q_OBJECT
public:
    explicit ChattingDlg(qulonglong team, QWidget* parent = nullptr);

    quint64 GetRoomIndex() const { return roomInfo_.room; }
    quint64 GetTeamIndex() const { return team_; }
    const RoomInfo& GetRoomInfo() const { return roomInfo_; }
    void SetRoomInfo(const RoomInfo& room) { roomInfo_ = room; }

    // Merges the fields of the record's mask into the window's own copy; the mask is cleared.
    void UpdateRoomInfo(RoomInfo& room);
    // Repaints the window after its room or a member changed.
    void Refresh();
    // Fetches the messages newer than the newest one shown.
    void RequestNewerMessages();
    bool IsEmojiPickerVisible() const;
    void RepaintRoomMenu();
    // Kept until the first page of messages has loaded, then sent.
    void SetPendingFiles(const QList<QUrl>& files);
    void SetPendingText(const QString& text);
    // Uploads the files at once.
    void OnDropFile(const QList<QUrl>& files);
    // Puts the text into the editor and sends it.
    void SendText(const QString& text);

public slots:
    // Server events about the room, delivered by the event thread while it waits.
    void OnEventUpdateAfterMsgs();
    void OnEventUpdateReadCount();

private:
    quint64 team_;
    RoomInfo roomInfo_;
    QList<QUrl> pendingFiles_;
    QString pendingText_;
};
