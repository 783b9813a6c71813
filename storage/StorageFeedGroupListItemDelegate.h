#pragma once

#include <QStyledItemDelegate>

// Paints a feed group of the shared-files group list: the round cover, the name and, for a
// favourite, the star at the right.
class StorageFeedGroupListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
