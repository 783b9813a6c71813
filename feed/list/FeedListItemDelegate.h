#pragma once

#include "FeedListModel.h"

#include <QFont>
#include <QPixmap>
#include <QStyledItemDelegate>

class QAbstractItemView;

// Where every element of a post card lies: the painter draws in these rectangles, the view
// hit-tests them and the size adds them up. An absent element has an empty rectangle.
struct FeedCardLayout
{
    QRect card;
    QRect profile;
    QRect name;
    QRect department;
    QRect groupName;
    QRect teamLabel;
    QRect time;
    QRect body;
    QRect moreLink;
    QRect imageStrip;
    QRect fileLine;
    QRect watchIcon;
    QRect alarmIcon;
    QRect like;
    QRect reply;
    QRect postNumber;
    // The texts the rectangles were measured for.
    QString nameText;
    QString departmentText;
    QString groupText; // elided
    QString teamText;  // elided
    QString timeText;

    // The same layout with every rectangle moved by offset.
    FeedCardLayout Translated(const QPoint& offset) const;
};

// The tiles of a post's image strip: which attachment each shows, and the "+ N" counter.
struct FeedImageTiles
{
    QVector<QPair<QRect, int>> tiles; // tile, index into the post's files
    QRect counterTile;                // empty when no counter is shown
    int counter = 0;
};

// Paints every row of a feed list from the row's entry in the model (post cards, the loading
// footer and the page headers) and answers each row's size. It reads pictures only from the
// picture pool and members only from the team pool: it never requests anything.
class FeedListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FeedListItemDelegate(QAbstractItemView* view);
    ~FeedListItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // On the news feed, posts of groups whose new-post alerts are off take no room (a setting).
    void SetNewsFlag(bool on) { newsFlag_ = on; }
    bool GetNewsFlag() const { return newsFlag_; }

    // Post cards, from the row's visual rectangle.
    QRect CardRect(const QRect& rowRect, const QModelIndex& index) const;
    FeedCardLayout LayoutCard(const QRect& card, const QModelIndex& index) const;
    FeedImageTiles LayoutImageTiles(const QRect& strip, const Feed& feed) const;
    QRect ProfileImageRect(const QRect& card, const QModelIndex& index) const;
    QRect AuthorNameRect(const QRect& card, const QModelIndex& index) const;
    QRect DepartmentRect(const QRect& card, const QModelIndex& index) const;
    QRect GroupNameRect(const QRect& card, const QModelIndex& index) const;
    QRect TeamLabelRect(const QRect& card, const QModelIndex& index) const;
    QRect TimeRect(const QRect& card, const QModelIndex& index) const;
    QRect BodyRect(const QRect& card, const QModelIndex& index) const;
    QRect MoreLinkRect(const QRect& card, const QModelIndex& index) const;
    QRect ImageStripRect(const QRect& card, const QModelIndex& index) const;
    QRect FileLineRect(const QRect& card, const QModelIndex& index) const;
    QRect WatchIconRect(const QRect& card, const QModelIndex& index) const;
    QRect AlarmIconRect(const QRect& card, const QModelIndex& index) const;
    QRect LikeRect(const QRect& card, const QModelIndex& index) const;
    QRect ReplyRect(const QRect& card, const QModelIndex& index) const;
    QRect PostNumberRect(const QRect& card, const QModelIndex& index) const;
    // A copy of the row's runs with their rectangles in view coordinates, one per laid-out line.
    QVector<TagRange> TagRunRects(const QRect& card, const QModelIndex& index) const;

    // Header buttons, from the row's visual rectangle; empty for any other row.
    QRect GroupSettingsButtonRect(const QRect& rowRect, const QModelIndex& index) const;
    QRect GroupFilesButtonRect(const QRect& rowRect, const QModelIndex& index) const;
    QRect GroupMembersButtonRect(const QRect& rowRect, const QModelIndex& index) const;
    QRect GroupFavoriteButtonRect(const QRect& rowRect, const QModelIndex& index) const;
    QRect TeamInviteButtonRect(const QRect& rowRect, const QModelIndex& index) const;

private:
    struct Images;

    FeedListModel* Model() const;
    FeedListModel::Row* RowOf(const QModelIndex& index) const;
    QPoint CursorInView() const;
    bool IsHiddenOnNews(const Feed& feed) const;
    int PostHeight(int viewportWidth, const QModelIndex& index) const;
    FeedCardLayout MeasureCard(const QRect& card, FeedListModel::Row& row) const;

    void PaintPost(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void PaintPostHead(QPainter* painter, const FeedCardLayout& card, const Feed& feed) const;
    void PaintPostBody(QPainter* painter, const FeedCardLayout& card, const QModelIndex& index, bool hovered) const;
    void PaintImageStrip(QPainter* painter, const QRect& strip, const Feed& feed) const;
    void PaintFileLine(QPainter* painter, const QRect& line, const Feed& feed, bool hovered) const;
    void PaintCounters(QPainter* painter, const FeedCardLayout& card, const Feed& feed, bool hovered) const;
    void PaintCounter(QPainter* painter, const QRect& rect, const QPixmap& icon, const QString& word,
                      const QString& number, bool numberBold) const;
    void PaintHoverWash(QPainter* painter, const QRect& rect, bool hovered, int grow = 0) const;
    void PaintFooter(QPainter* painter, const QRect& rect) const;
    void PaintMemberHeader(QPainter* painter, const QRect& rect, const Feed& feed) const;
    void PaintGroupHeader(QPainter* painter, const QRect& rect, const QModelIndex& index, bool hovered) const;
    void PaintTeamHeader(QPainter* painter, const QRect& rect, const QModelIndex& index, bool hovered) const;
    void PaintButton(QPainter* painter, const QRect& rect, const QPixmap& normal, const QPixmap& hover,
                     bool hovered) const;

    QAbstractItemView* view_;
    std::unique_ptr<Images> images_;
    QFont bold9_;
    QFont bold10_;
    QFont bold13_;
    QFont small8_;
    QFont normal9_;
    bool newsFlag_ = false;
    mutable bool painting_ = false;
};
