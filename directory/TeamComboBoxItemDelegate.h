/*
 * Draws and sizes pop-up rows with the help of the box given to the constructor, kept as the
 * QObject parent that Box() casts back.
 */
#pragma once

#include <QStyledItemDelegate>

class TeamComboBox;

// Paints the pop-up rows of its parent TeamComboBox.
class TeamComboBoxItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TeamComboBoxItemDelegate(TeamComboBox* box);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TeamComboBox* Box() const;
};
