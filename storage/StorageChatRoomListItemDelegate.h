#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

// Paints a room of the shared-files room list: the round picture and the title, grey for a room
// the member has left.
class StorageChatRoomListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit StorageChatRoomListItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPixmap person_;
    QPixmap group_;
};
