#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class FeedGroupOrderingListItem;

// Paints a favourite-group row: the round cover, the name, the team on a grey label and the drag handle.
class FeedGroupOrderingListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FeedGroupOrderingListItemDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QRect GetCoverRect(const QRect& row);

private:
    static FeedGroupOrderingListItem* RowItem(const QStyleOptionViewItem& option, const QModelIndex& index);
    void PaintCover(QPainter* painter, const QRect& cover, const FeedGroupOrderingListItem* item) const;
    void PaintTeamLabel(QPainter* painter, const QRect& rect, const QString& team) const;
    void PaintGrid(QPainter* painter, const QRect& row, bool first) const;

    QPixmap defaultCover_;
    QPixmap teamLabel_;
    QPixmap dragNormal_;
    QPixmap dragHover_;
    QPixmap dragSelected_;
};
