#pragma once

#include <QWidget>

// The chat window of one room. The room list owns it; it has no parent and deletes itself when
// closed.
class ChattingDlg : public QWidget
{
    Q_OBJECT
public:
    explicit ChattingDlg(quint64 room, QWidget* parent = nullptr);

    quint64 GetRoomIndex() const { return room_; }

public slots:
    // Server events about the room, delivered by the event thread while it waits.
    void OnEventUpdateAfterMsgs();
    void OnEventUpdateReadCount();

private:
    quint64 room_;
};
