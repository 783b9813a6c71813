/*
 * Reports a click on a row only when the pointer is over the button painted in it. The button is
 * no widget: the delegate paints it and supplies its rectangle, and both the click and the cursor
 * shape are tested against that same rectangle.
 */
#include "FGUserBanishList.h"

#include "FGUserBanishListItem.h"
#include "FGUserBanishListItemDelegate.h"

#include "common/widgets/StyleSheets.h"

#include <QCursor>
#include <QMouseEvent>

FGUserBanishList::FGUserBanishList(QWidget* parent)
    : ScrollListWidget(parent)
    , delegate_(new FGUserBanishListItemDelegate(this))
{
    setItemDelegate(delegate_);
    // Without tracking, moves would arrive only while a mouse button is held, and the hand cursor
    // would not follow the pointer.
    setMouseTracking(true);
    connect(this, &QListWidget::itemClicked, this, &FGUserBanishList::OnItemClicked);
    ApplyScrollBarStyle(this);
}

FGUserBanishListItem* FGUserBanishList::Row(int row) const
{
    // Gives null for a row out of range as well as for an item of another class.
    return dynamic_cast<FGUserBanishListItem*>(item(row));
}

int FGUserBanishList::RowOfUser(quint64 user) const
{
    for (int row = 0; row < count(); ++row) {
        if (const FGUserBanishListItem* entry = Row(row); entry && entry->user == user)
            return row;
    }
    return -1;
}

void FGUserBanishList::OnItemClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    const QModelIndex index = indexFromItem(item);
    if (!index.isValid())
        return;
    // itemClicked carries no position, so the pointer is read now and mapped to the viewport,
    // whose coordinates the button rectangle uses.
    if (delegate_->GetBanishButtonRect(index).contains(viewport()->mapFromGlobal(QCursor::pos())))
        emit sig_BanishButtonClicked(index);
}

void FGUserBanishList::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    viewport()->setCursor(delegate_->GetBanishButtonRect(index).contains(event->pos()) ? Qt::PointingHandCursor
                                                                                       : Qt::ArrowCursor);
    QListView::mouseMoveEvent(event);
}
