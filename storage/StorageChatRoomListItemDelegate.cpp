/*
 * Gathers what a room row shows and leaves the drawing to PaintPlaceRow, as PlaceRowSize decides
 * the size. The room record comes from the list item, and the list widget's PictureMember decides
 * whether a member's picture is looked up in PixPool. The two default pictures are loaded once, in
 * the constructor.
 */
#include "StorageChatRoomListItemDelegate.h"

#include "StorageChatRoomListWidget.h"
#include "StorageChatRoomListWidgetItem.h"
#include "StoragePlaceRowPainting.h"

#include "chat/RoomListDlg.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"

StorageChatRoomListItemDelegate::StorageChatRoomListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , person_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_profile.png"), 0, 0, 0, 0))
    , group_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_profile_gruop.png"), 0, 0, 0, 0))
{}

QSize StorageChatRoomListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return PlaceRowSize(option, index);
}

void StorageChatRoomListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    const auto* list = qobject_cast<const QListWidget*>(option.widget);
    const auto* entry =
        list && index.isValid() ? static_cast<const StorageChatRoomListWidgetItem*>(list->item(index.row())) : nullptr;
    if (!entry)
        return;
    const RoomInfo room = entry->GetRoomInfo();
    QPixmap picture;
    // The team, member and size must be those FetchPicture uses for its request, or the fetched
    // picture is not found here. With member 0 the picture stays null and only the fallback is
    // left.
    if (const quint64 member = StorageChatRoomListWidget::PictureMember(room)) {
        PixPool* pool = PixPool::GetInstance();
        picture = pool->GetCachedPixmap(
            pool->GetProfileThumbKey(room.team, member, StorageChatRoomListWidget::PictureSize), true);
    }
    // Room type 2 falls back to the group picture; every other type falls back to the single
    // person.
    const QPixmap fallback = room.roomtype == 2 ? group_ : person_;
    const QColor title = room.state != 0 ? QColor(38, 38, 38) : QColor(170, 170, 170);
    PaintPlaceRow(painter, option, picture, fallback, RoomListDlg::MakeRoomTitle(room.team, room.name, room.users),
                  title, 0);
}
