/*
 * Paints a feed group row by handing its cover, name and colour to PaintPlaceRow, then adding the
 * star on top. The pixmaps shared by all rows, the default cover and the star, belong to the list
 * widget, so the delegate holds no state and paints only inside a StorageFeedGroupListWidget.
 */
#include "StorageFeedGroupListItemDelegate.h"

#include "StorageFeedGroupListWidget.h"
#include "StorageFeedGroupListWidgetItem.h"
#include "StoragePlaceRowPainting.h"

#include "common/widgets/PixPool.h"

#include <QPainter>

QSize StorageFeedGroupListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return PlaceRowSize(option, index);
}

void StorageFeedGroupListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    const auto* list = qobject_cast<const StorageFeedGroupListWidget*>(option.widget);
    const auto* entry =
        list && index.isValid() ? static_cast<const StorageFeedGroupListWidgetItem*>(list->item(index.row())) : nullptr;
    if (!entry)
        return;
    const feedgroups_info group = entry->GetFeedGroupInfo();
    const QPixmap cover = PixPool::GetInstance()->GetCachedPixmap(StorageFeedGroupListWidget::CoverKey(group), true);
    const QPixmap& mark = list->FavoriteMark();
    // Pixmap sizes are in device pixels; a mark 24 wide at ratio 2 takes 12 in the row.
    const int markWidth = mark.width() / int(mark.devicePixelRatio());
    PaintPlaceRow(painter, option, cover, list->DefaultCover(), group.groupname, QColor(38, 38, 38),
                  group.star ? markWidth + 5 : 0);
    if (group.star) {
        const QRect r = option.rect;
        const int markHeight = mark.height() / int(mark.devicePixelRatio());
        // The star is drawn after the row so that the row's background cannot cover it. With a
        // right edge of 299 and a mark 12 wide, it starts at x 277.
        painter->drawPixmap(r.right() - markWidth - 10, (r.top() + r.bottom()) / 2 - markHeight / 2, mark);
    }
}
