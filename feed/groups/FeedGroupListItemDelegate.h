#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class FeedGroupListItem;

// Paints the rows of the feed-group list: headers with their fold icon, groups with their round
// cover, the star and the team arrow on hover, and the favourites' team labels. The part rectangles
// are also the list's hit areas.
class FeedGroupListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FeedGroupListItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The team header and the group drawn in the selection colour.
    void SetSelection(quint64 team, quint64 feedGroup);
    quint64 SelectedTeam() const { return selectedTeam_; }
    quint64 SelectedFeedGroup() const { return selectedFeedGroup_; }

    // Parts of a row rectangle; the null rectangle for an invalid row.
    QRect ExpandIconRect(const QRect& row) const;
    QRect FavoriteIconRect(const QRect& row) const;
    QRect CoverRect(const QRect& row) const;
    QRect TeamArrowRect(const QRect& row) const;
    QRect EditOrderRect(const QRect& row) const;

private:
    void PaintTeamRow(QPainter* painter, const QStyleOptionViewItem& option, const FeedGroupListItem& item) const;
    void PaintGroupRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                       const FeedGroupListItem& item) const;
    void PaintFavoriteRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                          const FeedGroupListItem& item) const;
    void PaintFavoritesHeader(QPainter* painter, const QStyleOptionViewItem& option,
                              const FeedGroupListItem& item) const;
    void PaintCover(QPainter* painter, const QRect& row, const QModelIndex& index) const;
    void PaintGroupName(QPainter* painter, const QRect& rect, const FeedGroupListItem& item) const;
    void PaintStar(QPainter* painter, const QRect& row, const FeedGroupListItem& item) const;
    // The team's name as a grey label at the right of area; returns the drawn text's rectangle.
    QRect PaintTeamLabel(QPainter* painter, const QRect& area, quint64 team) const;

    QPixmap starOn_;
    QPixmap starOff_;
    QPixmap defaultCover_;
    QPixmap foldOpen_;
    QPixmap foldClosed_;
    QPixmap teamLabel_;
    QPixmap teamArrow_;
    quint64 selectedTeam_ = 0;
    quint64 selectedFeedGroup_ = 0;
};
