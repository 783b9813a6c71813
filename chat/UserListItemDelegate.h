#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class UserListWidget;
class UserListWidgetItem;

// Paints the rows of a room's member list from the team pool and the pixmap pool.
class UserListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit UserListItemDelegate(UserListWidget* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The photo of a row: 10 right of and 5 below its corner, 40 x 40 scaled.
    static QRect GetPhotoRect(const QRect& rowRect);

private:
    UserListWidgetItem* ItemAt(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    UserListWidget* list_;
    QPixmap defaultPhoto_;
    QPixmap bubble_;
};
