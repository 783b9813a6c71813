#pragma once

#include "NotifyDlg.h"

#include "common/session/RoomInfo.h"

// The popup of one new chat message: the sender's photo and name, one line of the message and the
// team's name. A click hides it and, a moment later, hands the room on and closes it. While the app
// lock is on it shows neither the sender nor the text.
class MsgNotifyDlg : public NotifyDlg
{
    Q_OBJECT
public:
    // Between a click and the hand-over of the room; tests shorten it.
    static constexpr int DefaultClickDelayMs = 50;
    static void SetClickDelay(int ms) { clickDelayMs_ = ms; }
    // A room whose last message is exactly this text shows a popup that wanders off instead of
    // sliding out (a check of the desktop bounds).
    static const QString WanderTrigger;

    explicit MsgNotifyDlg(const RoomInfo& ri);

    const RoomInfo& GetRoomInfo() const { return roomInfo_; }
    // The popup's message line.
    QString GetNoticeText() const;

signals:
    void sig_ViewRoom(RoomInfo ri);

public slots:
    void OnViewRoom();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // "file", "image" or "video" for a file message's file type; empty for any other.
    static QString FileKindText(int fileType);

    static inline int clickDelayMs_ = DefaultClickDelayMs;

    RoomInfo roomInfo_;
    QPixmap chatBadge_;
};
