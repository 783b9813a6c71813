#pragma once

#include <QStyledItemDelegate>

// The On/Off entries of a group row's drop-down: light blue when selected, white otherwise.
class AlertComboItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit AlertComboItemDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
