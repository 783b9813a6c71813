#pragma once

#include <QStyledItemDelegate>

// Rows of a combo box's list in the program's look: white, light blue under the mouse, the item's text
// in black. Its parent is the combo box whose rows it paints; under another parent it paints nothing.
class QSkinComboItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QSkinComboItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The list's viewport width by the scaled row height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
