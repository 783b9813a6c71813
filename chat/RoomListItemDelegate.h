#pragma once

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

// Paints one room of a room list from its model index: picture and presence, title, time, member
// badge, alert-off icon, unread badge, last message and team label. Rows are of one fixed height;
// exited rooms take no space while they are hidden.
class RoomListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 80;      // unscaled
    static constexpr int AvatarSize = 40;     // unscaled
    static constexpr int ThumbnailSize = 150; // the program-wide profile thumbnail

    explicit RoomListItemDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The picture's rectangle inside a row's rectangle.
    static QRect AvatarRect(const QRect& rowRect);
    void SetShowExitRoom(bool show) { showExitRoom_ = show; }

private:
    void PaintAvatar(QPainter* painter, const QRect& avatar, const struct RoomInfo& room) const;
    void PaintLastMessage(QPainter* painter, const QRect& rect, const QString& text, bool unread) const;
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
};
