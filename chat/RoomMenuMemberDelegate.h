#pragma once

#include <QStyledItemDelegate>

// Paints a member row of the room side menu: the round profile picture and the name as plain text.
class RoomMenuMemberDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int TeamRole = Qt::UserRole;
    static constexpr int UserRole = Qt::UserRole + 1;
    static constexpr int RowHeight = 50;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Where the picture lies in a row; clicks there open the member's profile.
    static QRect IconRect(const QRect& row);
};
