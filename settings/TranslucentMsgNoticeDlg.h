#pragma once

#include "api/ItemRecords.h"

#include <QDialog>
#include <QFont>
#include <QPixmap>

// The strip over the bottom of a chat window's message list that shows the room's newest message
// while the member reads older ones; a click takes the list down to the last message. A child of
// the list view: it follows the view's size and dies with it. The chat window writes the message
// and the team before it shows or repaints the strip.
class TranslucentMsgNoticeDlg : public QDialog
{
    Q_OBJECT
public:
    // Between a click and the scroll to the last message; tests shorten it.
    static constexpr int DefaultClickDelayMs = 100;
    static void SetClickDelay(int ms);
    static constexpr int NoticeHeight = 40;

    explicit TranslucentMsgNoticeDlg(QWidget* parent);

    // The strip's place in its parent: 5 px from the left, right (or the visible vertical scroll
    // bar) and bottom edges; the null rectangle without a parent.
    QRect CalcGeometry() const;
    // The line under the sender's name.
    QString MessageText() const;

    msg_info message;
    quint64 team = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Follows the parent: the event reaches the parent first, then the strip takes its place.
    void FollowParentResize(QObject* parent, QEvent* event);
    void ScrollChatToLast();
    QString UserName(quint64 user) const;

    bool firstShow_ = true;
    QPixmap defaultPhoto_;
    QPixmap jumpDown_;
    QFont nameFont_;
    QFont textFont_;
};
