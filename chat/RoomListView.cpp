/*
 * Turns mouse, drag, key and scroll events into signals and profile requests. A point is resolved
 * to a room through indexAt and the model's RoomAt, which gives null beside the rows. Scrolling
 * and resizing restart one shared timer, and when it runs out the visible range is reported. The
 * search flag is held by the view and the model, the exited-room flag by the view and the
 * delegate, so both are to be changed through the setters here.
 */
#include "RoomListView.h"

#include "RoomListItemDelegate.h"
#include "RoomListModel.h"
#include "common/foundation/UserConfig.h"
#include "common/session/ShellServices.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/StyleSheets.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

#include <algorithm>

int RoomListView::ScrollStopMs = 500;

// The view takes no ownership in setModel or setItemDelegate; both objects live as its children
// and are deleted with it.
RoomListView::RoomListView(QWidget* parent)
    : QListView(parent)
    , model_(new RoomListModel(this))
    , delegate_(new RoomListItemDelegate(this))
    , emptyPicture_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_empty_chat.png"), 0, 0, 0, 0))
{
    setModel(model_);
    setItemDelegate(delegate_);
    // The hand cursor over a picture needs move events while no button is held.
    setAttribute(Qt::WA_MouseTracking);
    ApplyScrollBarStyle(this);
}

void RoomListView::SetSearchList(bool on)
{
    searchList_ = on;
    model_->SetStateOrder(on);
}

void RoomListView::SetShowExitRoom(bool show)
{
    showExitRoom_ = show;
    delegate_->SetShowExitRoom(show);
}

void RoomListView::RestartScrollTimer()
{
    // Id 0 stands for no timer running. Replacing the old one makes a burst of scrolls give one
    // report: at 500 ms, scrolls at 0, 200 and 400 ms are reported at about 900 ms.
    if (scrollTimer_)
        killTimer(scrollTimer_);
    scrollTimer_ = startTimer(ScrollStopMs, Qt::CoarseTimer);
}

void RoomListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    RestartScrollTimer();
}

void RoomListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    RestartScrollTimer();
}

void RoomListView::timerEvent(QTimerEvent* event)
{
    // QListView runs timers of its own, so other ids are left to the base class.
    if (event->timerId() == scrollTimer_ && scrollTimer_) {
        const QModelIndex first = indexAt(QPoint(1, 1));
        // Invalid when the rows end above the bottom of the viewport; receivers have to expect
        // that.
        const QModelIndex last = indexAt(QPoint(1, viewport()->rect().bottom() - 1));
        // A Qt timer repeats until killed. Clearing the id before the signal lets a slot that
        // scrolls start a new timer without its id being lost.
        killTimer(scrollTimer_);
        scrollTimer_ = 0;
        emit sig_ScrollVisibleUser(first, last);
    }
    QListView::timerEvent(event);
}

const RoomInfo* RoomListView::RoomAtPoint(const QPoint& pos) const
{
    return model_->RoomAt(indexAt(pos));
}

quint64 RoomListView::PictureMemberAt(const QPoint& pos, quint64* team) const
{
    const QModelIndex index = indexAt(pos);
    const RoomInfo* room = model_->RoomAt(index);
    // The user count is checked as well as the type, so first() below is never called on an empty
    // list. When 0 is returned, team is left unwritten.
    if (!room || room->roomtype != 1 || room->users.size() != 1 ||
        !RoomListItemDelegate::AvatarRect(visualRect(index)).contains(pos))
        return 0;
    if (team)
        *team = room->team;
    return room->users.first();
}

void RoomListView::dragEnterEvent(QDragEnterEvent* event)
{
    // Without acceptance here Qt sends the view no move or drop events for this drag.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void RoomListView::dragMoveEvent(QDragMoveEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    const RoomInfo* room = model_->RoomAt(index);
    if (!room)
        return;
    setCurrentIndex(index);
    if (room->state != 0) {
        event->acceptProposedAction();
    } else {
        // Accepting with IgnoreAction keeps following the drag while offering no drop on a room of
        // state 0.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
    }
}

void RoomListView::dropEvent(QDropEvent* event)
{
    const RoomInfo* room = RoomAtPoint(event->pos());
    if (!room || room->state == 0)
        return;
    if (event->mimeData()->hasUrls()) {
        QList<QUrl> urls = event->mimeData()->urls();
        // Files go out in URL order, whatever order the drag listed them in. The signal takes a
        // non-const reference, hence the local list.
        std::sort(urls.begin(), urls.end());
        emit sig_DropFile(room->room, urls);
    }
    event->acceptProposedAction();
}

void RoomListView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        pressPos_ = event->pos();
}

void RoomListView::mouseMoveEvent(QMouseEvent* event)
{
    QListView::mouseMoveEvent(event);
    setCursor(PictureMemberAt(event->pos(), nullptr) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void RoomListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (!model_->RoomAt(index)) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    if (event->button() == Qt::RightButton) {
        emit sig_RButtonClicked(event->globalPos(), index);
    } else if (event->button() == Qt::LeftButton) {
        quint64 team = 0;
        const quint64 member = PictureMemberAt(event->pos(), &team);
        // Tells a click from a drag: pressed at (10,10) and released at (12,12) is a distance of 4
        // and opens the profile, (13,12) is 5 and does not.
        if (member && (event->pos() - pressPos_).manhattanLength() < 5) {
            if (ShellServices* shell = ShellServices::GetInstance())
                shell->ShowProfileDlg(team, member, nullptr);
        }
        pressPos_ = QPoint(0, 0);
    }
    setFocus(Qt::OtherFocusReason);
}

void RoomListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on the partner's picture is the profile's, not the room's.
    if (PictureMemberAt(event->pos(), nullptr)) {
        // The base class is not called, so no doubleClicked signal goes out for the room.
        event->ignore();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

void RoomListView::keyPressEvent(QKeyEvent* event)
{
    const UserConfig* account = GetUserConfig();
    // With no account loaded, exited rooms count as hidden.
    const bool showExited = account && account->GetShowExitRoom();
    if (event->key() == Qt::Key_End && !showExited && model_->rowCount() > 0) {
        // The last row may be a hidden exited room; End goes to the lowest one that shows.
        for (int row = model_->rowCount() - 1; row >= 0; --row) {
            const QModelIndex index = model_->index(row);
            if (model_->RoomAt(index)->state != 0) {
                setCurrentIndex(index);
                break;
            }
        }
        // An ignored key event goes on to the parent widget, even though the current row has been
        // set here.
        event->ignore();
        return;
    }
    QListView::keyPressEvent(event);
}

void RoomListView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(rect(), Qt::white);
    // An empty search list gets no notice, just the white background.
    if (!searchList_ && model_->rowCount() == 0) {
        PaintEmptyNotice(painter);
        return;
    }
    // QListView opens its own painter on the viewport, and a device takes one active painter at a
    // time.
    painter.end();
    QListView::paintEvent(event);
}

void RoomListView::PaintEmptyNotice(QPainter& painter)
{
    const QRect r = rect();
    const int left = (r.left() + r.right()) / 2 - emptyPicture_.width() / 2;
    // In a list 600 high with a picture 100 high, top is 299 - 200 - 15 = 84 and the first text
    // starts at 199, so picture and text sit above the middle.
    const int top = (r.top() + r.bottom()) / 2 - 2 * emptyPicture_.height() - 15;
    painter.drawPixmap(left, top, emptyPicture_);
    constexpr int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const QRect first = DrawTextInRect(
        &painter, QRect(QPoint(r.left() + 20, top + emptyPicture_.height() + 15), QPoint(r.right() - 20, r.bottom())),
        flags, tr("There is no chatting room."), 9, false, QColor(75, 75, 75), false, true, 0);
    QRect second = r.adjusted(20, 0, -20, 0);
    // Placed from the rectangle the first call returned, not at a fixed height.
    second.setTop(first.bottom() + 15);
    DrawTextInRect(&painter, second, flags,
                   tr("Select a contact from the organization Begin your conversation by right-clicking."), 9, false,
                   QColor(165, 165, 165), false, false, 0);
}
