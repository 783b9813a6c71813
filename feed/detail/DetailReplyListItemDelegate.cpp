#include "DetailReplyListItemDelegate.h"

void DetailReplyListItemDelegate::paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const {}

QSize DetailReplyListItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (!index.isValid())
        return QSize(-1, -1);
    // The list gives each row its text's height at the viewport's width, made or not: a row not yet
    // made has no widget whose height could stand in, so the height is given even without a rectangle.
    const QSize size = index.data(Qt::SizeHintRole).toSize();
    return size.isValid() ? size : QSize(20, 20);
}
