/*
 * Turns clicks and mouse moves on a row into picture hits, using the same rectangle the delegate
 * paints the picture in.
 */
#include "FeedLikeList.h"

#include "FeedLikeListItemDelegate.h"

#include "common/widgets/StyleSheets.h"

#include <QCursor>
#include <QMouseEvent>

FeedLikeList::FeedLikeList(QWidget* parent)
    : ScrollListWidget(parent)
{
    setItemDelegate(new FeedLikeListItemDelegate(this));
    // Without tracking, moves arrive only while a button is held and the hand cursor would not
    // follow the mouse.
    setMouseTracking(true);
    connect(this, &QListWidget::itemClicked, this, &FeedLikeList::OnItemClicked);
    ApplyScrollBarStyle(this);
}

void FeedLikeList::mouseMoveEvent(QMouseEvent* e)
{
    const QModelIndex index = indexAt(e->pos());
    if (!index.isValid())
        return;
    const bool onPicture = GetLikeItemIconRect(this, index).contains(e->pos());
    viewport()->setCursor(onPicture ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void FeedLikeList::resizeEvent(QResizeEvent* e)
{
    // The rows follow the new width; a resize is no scroll, so no pictures are asked for.
    QListView::resizeEvent(e);
    doItemsLayout();
}

void FeedLikeList::OnItemClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    const QModelIndex index = indexFromItem(item);
    // itemClicked carries no position, so the cursor is read now and mapped to the viewport.
    if (GetLikeItemIconRect(this, index).contains(viewport()->mapFromGlobal(QCursor::pos())))
        emit sig_UserIconClicked(index);
}
