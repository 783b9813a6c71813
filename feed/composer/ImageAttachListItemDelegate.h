#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class QListWidget;

// Paints an attachment tile: thumbnail or type icon, name, size and the remove button.
class ImageAttachListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ImageAttachListItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the remove button of the tile at index sits in the list's viewport.
    QRect RemoveButtonRect(const QListWidget* list, const QModelIndex& index) const;

private:
    QPixmap errorPicture_;
    QPixmap removePicture_;
};
