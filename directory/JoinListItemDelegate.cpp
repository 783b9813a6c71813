/*
 * Draws a chosen member's row: frame, round picture, name, optional grey text and remove mark.
 * sizeHint sets the row heights and ItemFrameRect takes the spacing back off; the picture and mark
 * rectangles are derived from that frame. The geometry needs only the index and the list's current
 * layout, so the list can hit-test the mark outside painting.
 */
#include "JoinListItemDelegate.h"

#include "JoinListItem.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"

#include <QListWidget>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kPictureSize = 20;
// The size asked for in the cache key, not the size drawn.
constexpr int kThumbSize = 150;

const QListWidget* ListOf(const QModelIndex& index)
{
    // A QListWidget's model is its child, which leads from an index to the list; a model with
    // another kind of parent gives null.
    return index.isValid() ? qobject_cast<const QListWidget*>(index.model()->parent()) : nullptr;
}

} // namespace

JoinListItemDelegate::JoinListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , frame_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_line_h30.png"), 31, 0, 30, 30))
    , removeMark_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_close.png"), 0, 0, 0, 0))
    , defaultPicture_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_profile.png"), 0, 0, 0, 0))
{}

QSize JoinListItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QListWidget* list = ListOf(index);
    if (!list)
        return QSize(-1, -1);
    // Before scaling, 45, 40 and 35 less the vertical spacing of 15, 10 and 5 leave a frame of 30
    // in every row. A single row counts as the first.
    const int height = index.row() == 0                   ? ScaleByDpi(45)
                       : index.row() == list->count() - 1 ? ScaleByDpi(40)
                                                          : ScaleByDpi(35);
    return QSize(list->viewport()->width(), height);
}

// 10 pixels above the first row and below the last, 5 between rows.
QRect JoinListItemDelegate::ItemFrameRect(const QModelIndex& index) const
{
    const QListWidget* list = ListOf(index);
    if (!list || !list->item(index.row()))
        return QRect();
    // In viewport coordinates, as are the mouse positions compared with the result.
    const QRect row = list->visualItemRect(list->item(index.row()));
    if (row.isEmpty())
        return QRect();
    if (index.row() == 0)
        return row.adjusted(10, 10, -10, -5);
    if (index.row() == list->count() - 1)
        return row.adjusted(10, 0, -10, -10);
    return row.adjusted(10, 0, -10, -5);
}

QRect JoinListItemDelegate::CentredIn(const QRect& frame, int left, const QSize& size) const
{
    // QRect's bottom is its last pixel, hence the 1: a frame from 10 to 39 and a height of 20 give
    // 24 - 9 = 15, so 5 pixels stay free above and below.
    return QRect(left, (frame.top() + frame.bottom()) / 2 - (size.height() - 1) / 2, size.width(), size.height());
}

QRect JoinListItemDelegate::PictureRect(const QModelIndex& index) const
{
    const QRect frame = ItemFrameRect(index);
    if (frame.isNull())
        return frame;
    const int side = ScaleByDpi(kPictureSize);
    return CentredIn(frame, frame.left() + 10, QSize(side, side));
}

QRect JoinListItemDelegate::RemoveMarkRect(const QModelIndex& index) const
{
    const QRect frame = ItemFrameRect(index);
    if (frame.isNull())
        return frame;
    // The mark's last pixel column lands 8 left of the frame's: with right 200 and width 10 it
    // covers 183 to 192.
    return CentredIn(frame, frame.right() - 8 - removeMark_.width() + 1, removeMark_.size());
}

void JoinListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!option.widget || !index.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QListWidget* list = ListOf(index);
    const auto* entry = list ? dynamic_cast<const JoinListItem*>(list->item(index.row())) : nullptr;
    if (!entry || option.rect.isEmpty())
        return;
    const JoinItemData& data = entry->data;
    painter->fillRect(option.rect, Qt::white);
    const QRect frame = ItemFrameRect(index);
    DrawSlicedPixmap(painter, frame, frame_, 3, 1, 3);

    const QRect picture = PictureRect(index);
    PixPool* pool = PixPool::GetInstance();
    const QPixmap cached = pool->GetCachedPixmap(pool->GetProfileThumbKey(data.team, data.user, kThumbSize), true);
    const QPixmap face =
        cached.isNull() ? defaultPicture_ : CropPixmapToFill(cached, picture.width(), picture.height());
    // The circular clip must end before the texts and the mark are drawn, as they lie outside it.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath circle;
    circle.addEllipse(picture);
    painter->setClipPath(circle);
    painter->drawPixmap(picture, face);
    painter->restore();

    QRect nameRect = frame;
    nameRect.setLeft(picture.right() + 5);
    // Leaves room at the right end for the remove mark.
    nameRect.setRight(frame.right() - 25);
    QFont font = painter->font();
    font.setPointSize(9);
    font.setWeight(75);
    const QRect drawn = DrawTextWithFont(painter, nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                                         ElideTextWithFont(font, data.name, Qt::ElideRight, nameRect.width()), font,
                                         Qt::black, false, true, 0);
    if (data.showSubText == 1) {
        // The grey text goes 5 pixels right of the rectangle returned for the name, up to the same
        // right limit.
        QRect subRect = drawn;
        subRect.setLeft(drawn.right() + 5);
        subRect.setRight(frame.right() - 25);
        font.setPointSize(8);
        font.setWeight(50);
        DrawTextWithFont(painter, subRect, Qt::AlignLeft | Qt::AlignBottom,
                         ElideTextWithFont(font, data.subText, Qt::ElideRight, subRect.width()), font,
                         QColor(150, 150, 150), false, false, 0);
    }
    // The same rectangle the list tests clicks against.
    painter->drawPixmap(RemoveMarkRect(index).topLeft(), removeMark_);
}
