#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class QuickChatListItem;
class QuickChatListWidget;

// Paints the rows of the quick-chat list: photo or department picture in a circle, name, duty text,
// status message, e-mail and phone lines, the team label and the department path.
class QuickChatListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int PhotoSize = 40;      // unscaled
    static constexpr int ThumbnailSize = 150; // the program-wide profile thumbnail

    explicit QuickChatListItemDelegate(QuickChatListWidget* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QRect PhotoRect(const QRect& rowRect);

private:
    void PaintPhoto(QPainter* painter, const QRect& photo, const QPixmap& picture) const;
    // The team label at its top-left, then the department path beside it up to right.
    void PaintTeamAndPath(QPainter* painter, const QuickChatListItem* row, const QPoint& at, int right) const;
    void PaintUserRow(QPainter* painter, const QRect& rect, const QuickChatListItem* row) const;
    void PaintDepartmentRow(QPainter* painter, const QRect& rect, const QuickChatListItem* row) const;

    QuickChatListWidget* list_;
    QPixmap defaultPhoto_;
    QPixmap departmentPicture_;
    QPixmap teamLabel_;
};
