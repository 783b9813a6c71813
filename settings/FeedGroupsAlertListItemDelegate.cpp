#include "FeedGroupsAlertListItemDelegate.h"

#include "FeedGroupsAlertItemWidget.h"
#include "FeedGroupsAlertList.h"

FeedGroupsAlertListItemDelegate::FeedGroupsAlertListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{}

void FeedGroupsAlertListItemDelegate::paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const {}

QSize FeedGroupsAlertListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* list = qobject_cast<const FeedGroupsAlertList*>(parent());
    if (list && index.isValid()) {
        if (const QWidget* row = list->RowWidget(index.row()))
            return QSize(list->viewport()->width(), row->height());
    }
    if (!option.rect.isValid())
        return QSize(20, 20);
    return QSize();
}
