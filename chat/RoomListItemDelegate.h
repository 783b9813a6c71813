#pragma once

#include <QCache>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTextDocument>

#include <memory>

// Paints one room of a room list from its model index: picture and presence, title, time, member
// badge, alert-off icon, unread badge, last message and team label. Rows are of one fixed height;
// exited rooms take no space while they are hidden. Each row's last-message line is kept laid out
// and each team's label kept composed, made again when what they show or their room changes.
class RoomListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 80;      // unscaled
    static constexpr int AvatarSize = 40;     // unscaled
    static constexpr int ThumbnailSize = 150; // the program-wide profile thumbnail
    static constexpr int MaxKeptRows = 500;   // rows whose texts are kept, the least recently painted go

    explicit RoomListItemDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The picture's rectangle inside a row's rectangle.
    static QRect AvatarRect(const QRect& rowRect);
    void SetShowExitRoom(bool show) { showExitRoom_ = show; }

    // Off, every paint lays the lines and labels out afresh: the yardstick of what is kept.
    void SetKeeping(bool on);

private:
    // A single line of text as DrawTextWithFont draws it in a rectangle, elided and shaped once.
    struct KeptText
    {
        bool made = false;
        QString text;
        QSize size;
        QStaticText shown;
        QRect bounds; // from the rectangle's top-left
    };
    // What a row keeps between paints; each part is made again when what it shows changes.
    struct RowPaint
    {
        KeptText time;
        KeptText title;
        KeptText members;
        QString message;
        QSize messageSize;
        bool unread = false;
        std::unique_ptr<QTextDocument> messageLine;
    };
    struct TeamLabel
    {
        KeptText text;
        QPixmap composed; // the label picture behind the name, at the frame of its bounds
    };

    RowPaint& RowPaintOf(quint64 room) const;
    // Makes kept again when the text or the rectangle's size changed; true when it did.
    bool Keep(KeptText& kept, const QSize& size, int flags, const QString& text, const QFont& font, bool elide) const;
    QRect DrawKept(QPainter* painter, const KeptText& kept, const QPoint& at, const QFont& font,
                   const QColor& colour) const;
    QRect DrawKept(QPainter* painter, KeptText& kept, const QRect& rect, int flags, const QString& text,
                   const QFont& font, const QColor& colour, bool elide) const;
    void PaintAvatar(QPainter* painter, const QRect& avatar, const struct RoomInfo& room) const;
    void PaintLastMessage(QPainter* painter, RowPaint& kept, const QRect& rect, const QString& text, bool unread) const;
    QPixmap MemberBadge(QPainter* painter, int members) const;
    void PaintTeamLabel(QPainter* painter, const QRect& title, int right, quint64 team) const;

    bool showExitRoom_ = false;
    QPixmap teamLabel_;
    QPixmap memberPicture_;
    QPixmap groupPicture_;
    QPixmap alertOff_;
    QPixmap memberBadge_;
    QFont titleFont_;
    QFont messageFont_;
    QFont smallFont_;
    QFont badgeFont_;
    mutable QHash<int, QPixmap> memberBadges_;
    mutable QHash<int, QPixmap> countBadges_; // the unread-count badge by count
    bool keeping_ = true;
    mutable QCache<quint64, RowPaint> rows_{MaxKeptRows};
    mutable RowPaint unkept_; // the parts of the row being painted while nothing is kept
    mutable QHash<quint64, TeamLabel> labels_;
};
