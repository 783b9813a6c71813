/*
 * Gives the rows of both place lists their size and look, in free functions that keep no state
 * between calls.
 */
#include "StoragePlaceRowPainting.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixmapHelpers.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionViewItem>

QSize PlaceRowSize(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto* list = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!list || !index.isValid())
        return QSize(-1, -1);
    return QSize(list->viewport()->width(), ScaleByDpi(40));
}

void PaintPlaceRow(QPainter* painter, const QStyleOptionViewItem& option, const QPixmap& cached,
                   const QPixmap& fallback, const QString& text, const QColor& textColour, int rightReserve)
{
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(r, selected ? QColor(236, 236, 236) : QColor(Qt::white));

    const int side = ScaleByDpi(25);
    // Centred on the row: with top 0, bottom 39 and a side of 25, it starts at 19 - 12 = 7 and
    // covers 7 to 31.
    const QRect circle(r.left() + 20, (r.top() + r.bottom()) / 2 - side / 2, side, side);
    // The clip must be undone before the text is drawn, or the name, which lies outside the
    // circle, would be cut away.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(circle);
    painter->setClipPath(clip);
    painter->drawPixmap(circle, cached.isNull() ? fallback : CropPixmapToFill(cached, side, side));
    painter->restore();

    // At scale 1 the text starts at 25 + 30 = 55, which is 10 pixels after the picture's end at
    // 45.
    const QRect textRect = r.adjusted(side + 30, 0, -10 - rightReserve, 0);
    DrawTextInRect(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter, text, 9, selected, textColour, true, false, 0);
}
