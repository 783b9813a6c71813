#pragma once

#include <QPixmap>
#include <QRect>
#include <QStyledItemDelegate>

class QAbstractItemView;

// Where the picture of the who-liked row at index sits in the view's viewport; null for an invalid
// index or row rectangle.
QRect GetLikeItemIconRect(const QAbstractItemView* view, const QModelIndex& index);

// Paints a who-liked row: the liker's round picture, name and department.
class FeedLikeListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FeedLikeListItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QRect NameRect(const QRect& row, const QRect& picture);

private:
    QPixmap defaultPicture_;
};
