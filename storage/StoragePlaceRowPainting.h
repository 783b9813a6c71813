#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

// The row look both place lists of the shared-files browser share: a grey fill when selected, a
// round picture 20 pixels from the left and the elided name, bold when selected.

// The viewport's width by 40 (scaled); (-1, -1) without a list or for an invalid index.
QSize PlaceRowSize(const QStyleOptionViewItem& option, const QModelIndex& index);

// A cached picture is cut to fill the circle; without one the fallback is scaled into it. The text
// leaves rightReserve pixels free at the right besides its own 10.
void PaintPlaceRow(QPainter* painter, const QStyleOptionViewItem& option, const QPixmap& cached,
                   const QPixmap& fallback, const QString& text, const QColor& textColour, int rightReserve);
