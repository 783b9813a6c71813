#include "FeedGroupUserList.h"

#include "FeedGroupUserListItem.h"
#include "FeedGroupUserListItemDelegate.h"

#include "common/widgets/StyleSheets.h"

#include <QCursor>
#include <QMouseEvent>

FeedGroupUserList::FeedGroupUserList(QWidget* parent)
    : ScrollListWidget(parent)
    , delegate_(new FeedGroupUserListItemDelegate(this))
{
    setItemDelegate(delegate_);
    connect(this, &QListWidget::itemClicked, this, &FeedGroupUserList::OnItemClicked);
    ApplyScrollBarStyle(this);
}

FeedGroupUserListItem* FeedGroupUserList::Row(int row) const
{
    return dynamic_cast<FeedGroupUserListItem*>(item(row));
}

void FeedGroupUserList::clear()
{
    QListWidget::clear();
}

void FeedGroupUserList::OnItemClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    const QModelIndex index = indexFromItem(item);
    if (delegate_->IconRect(index).contains(viewport()->mapFromGlobal(QCursor::pos())))
        emit sig_UserIconClicked(index);
}

void FeedGroupUserList::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid())
        viewport()->setCursor(delegate_->IconRect(index).contains(event->pos()) ? Qt::PointingHandCursor
                                                                                : Qt::ArrowCursor);
    ScrollListWidget::mouseMoveEvent(event);
}
