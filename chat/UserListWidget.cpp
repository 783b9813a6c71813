/*
 * Narrows the list's clicks to the photo: only a click inside the photo rectangle is passed on as
 * sig_UserIconClicked, and the hand cursor marks the same area.
 */
#include "UserListWidget.h"

#include "UserListItemDelegate.h"
#include "common/widgets/StyleSheets.h"

#include <QMouseEvent>
#include <QPainter>

UserListWidget::UserListWidget(QWidget* parent)
    : ScrollListWidget(parent)
{
    setItemDelegate(new UserListItemDelegate(this));
    clickConnection_ = connect(this, &QListWidget::itemClicked, this, &UserListWidget::OnItemClicked);
    ApplyScrollBarStyle(this);
}

UserListWidget::~UserListWidget()
{
    disconnect(clickConnection_);
}

void UserListWidget::OnItemClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    // itemClicked carries no position, so the cursor is asked and mapped to the viewport, where
    // visualItemRect has its coordinates.
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    if (UserListItemDelegate::GetPhotoRect(visualItemRect(item)).contains(at))
        emit sig_UserIconClicked(item);
}

void UserListWidget::mouseMoveEvent(QMouseEvent* event)
{
    // The base handler is not called, so dragging does not extend the selection.
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    const QRect photo = UserListItemDelegate::GetPhotoRect(visualRect(index));
    setCursor(photo.contains(event->pos()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    viewport()->repaint(photo);
}

void UserListWidget::paintEvent(QPaintEvent* event)
{
    {
        // The inner scope ends this painter before the base class opens its own on the viewport.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), Qt::white);
    }
    QListWidget::paintEvent(event);
}

// The list view's own handling only: a resize alone reports no settled scroll position.
void UserListWidget::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    doItemsLayout();
}
