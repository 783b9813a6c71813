#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

// Paints a member of the administrators page's left list: the tick, the small round picture, name
// and department.
class FGUserSearchRetListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FGUserSearchRetListItemDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The style's check-box indicator of the row, moved to 10 pixels from the row's left, in viewport
    // coordinates; (0, 0, -1, -1) for an invalid index.
    QRect GetCheckBoxRect(const QModelIndex& index) const;

private:
    QPixmap unchecked_;
    QPixmap checked_;
    QPixmap placeholder_;
};
