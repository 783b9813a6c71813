#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

// Paints a chosen member: a framed row with the round picture, the bold name, the grey second text
// and the remove mark.
class JoinListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit JoinListItemDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The null rectangle for an invalid index, a list without that row or an empty row.
    QRect ItemFrameRect(const QModelIndex& index) const;
    QRect PictureRect(const QModelIndex& index) const;
    QRect RemoveMarkRect(const QModelIndex& index) const;

private:
    QRect CentredIn(const QRect& frame, int left, const QSize& size) const;

    QPixmap frame_;
    QPixmap removeMark_;
    QPixmap defaultPicture_;
};
