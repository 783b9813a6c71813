#include "DetailReplyListItemDelegate.h"

#include "DetailReplyItemWidget.h"

#include <QListWidget>

void DetailReplyListItemDelegate::paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const {}

QSize DetailReplyListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* list = qobject_cast<const QListWidget*>(option.widget);
    if (!list || !index.isValid())
        return QSize(-1, -1);
    if (!option.rect.isValid())
        return QSize(20, 20);
    const auto* row = qobject_cast<const DetailReplyItemWidget*>(list->itemWidget(list->item(index.row())));
    // Measured at the width the row will get, so the layout and the row agree on
    // its height.
    const int width = list->viewport()->width();
    return QSize(width, row ? row->HeightForWidth(width) : 20);
}
