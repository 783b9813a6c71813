#pragma once

#include <QStyledItemDelegate>

class QListWidget;

// Paints a post-tag picker row: "#number", the author, the group and the post's first line.
class ShapTagListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QSize ListContentSize(const QListWidget* list);
};
