#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>
#include <QVector>

// Paints a member of the removal page: the small round picture, name and department, and the
// "Remove" button at the right, hovered and pressed as the mouse is over it.
class FGUserBanishListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FGUserBanishListItemDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // In viewport coordinates; (0, 0, -1, -1) for an invalid index.
    QRect GetBanishButtonRect(const QModelIndex& index) const;

private:
    QPixmap placeholder_;
    QVector<QPixmap> buttonImages_; // normal, hovered, pressed
};
