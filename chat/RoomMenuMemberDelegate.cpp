/*
 * Draws a member row from the index's data: the team and user numbers select the picture in the
 * shared pool, and the display text is the name. IconRect alone places the picture, so painting
 * and click tests agree on where it is. Sizes are scaled at each call and none are kept.
 */
#include "RoomMenuMemberDelegate.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kIconSize = 34;
const QColor kNameColour(53, 62, 77);
const QColor kHover(245, 245, 245);

} // namespace

QRect RoomMenuMemberDelegate::IconRect(const QRect& row)
{
    const int side = ScaleByDpi(kIconSize);
    // Centred in height: unscaled, a row of 50 leaves (50 - 34) / 2 = 8 above and below.
    return QRect(row.left() + ScaleByDpi(15), row.top() + (row.height() - side) / 2, side, side);
}

void RoomMenuMemberDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->fillRect(option.rect, option.state & QStyle::State_MouseOver ? kHover : QColor(Qt::white));
    const quint64 team = index.data(TeamRole).toULongLong();
    const quint64 user = index.data(UserRole).toULongLong();
    PixPool* pool = PixPool::GetInstance();
    QPixmap picture = pool->GetCachedPixmap(pool->GetProfileThumbKey(team, user, 150), true);
    // A picture the pool does not give is replaced by the default one, so the circle is not left
    // empty.
    if (picture.isNull())
        picture = LoadPixmap(QString::fromLatin1(PixPool::DefaultProfilePicture));
    const QRect icon = IconRect(option.rect);
    QPainterPath circle;
    circle.addEllipse(QRectF(icon));
    // This inner save limits the round clip to the picture; without its restore the name would be
    // clipped away.
    painter->save();
    painter->setClipPath(circle);
    painter->drawPixmap(icon, CropPixmapToFill(picture, icon.width(), icon.height()));
    painter->restore();
    const QRect text(QPoint(icon.right() + ScaleByDpi(12), option.rect.top()),
                     QPoint(option.rect.right() - ScaleByDpi(10), option.rect.bottom()));
    DrawTextInRect(painter, text, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString(), 9, false,
                   kNameColour, true, false, 0);
    painter->restore();
}

QSize RoomMenuMemberDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), ScaleByDpi(RowHeight));
}
