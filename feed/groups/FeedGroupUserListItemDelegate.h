#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class FeedGroupUserListItem;

// Paints a member of the members window: the round picture, the name with the search word in blue,
// the "myself" and "admin" labels after it and the department below.
class FeedGroupUserListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FeedGroupUserListItemDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The picture square of a row that shows one; the null rectangle otherwise.
    QRect IconRect(const QModelIndex& index) const;

    QString searchText;

private:
    QRect PaintName(QPainter* painter, const QRect& rect, const QString& name) const;
    QRect PaintLabel(QPainter* painter, int left, const QRect& nameExtent, const QString& text,
                     const QPixmap& background) const;

    QPixmap defaultPicture_;
    QPixmap myselfLabel_;
    QPixmap adminLabel_;
};
