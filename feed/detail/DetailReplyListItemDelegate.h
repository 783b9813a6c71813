#pragma once

#include <QStyledItemDelegate>

// The reply rows paint themselves; the delegate only gives each row its
// height, which the list keeps for made rows and placeholders alike.
class DetailReplyListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
