/*
 * Works out row and list sizes for a QListWidget and paints a row's background, separator line and
 * optional hint; it keeps no state between calls.
 */
#include "TagRowPainting.h"

#include "DpiScale.h"
#include "DrawingHelpers.h"

#include <QListWidget>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace {

const QColor FocusFill(218, 240, 255);
constexpr int HintInset = 10;

} // namespace

QSize TagRowSizeHint(const QStyleOptionViewItem& option, const QModelIndex& index, int rowHeight)
{
    // option.widget must be the list itself: for another widget, or none, the cast gives null and
    // the invalid size is returned.
    const auto* list = qobject_cast<const QListWidget*>(option.widget);
    if (!list || !index.isValid())
        return QSize(-1, -1);
    return QSize(list->viewport()->width(), ScaleByDpi(rowHeight));
}

QSize TagListContentSize(const QListWidget* list, int rowHeight)
{
    if (!list || list->count() == 0)
        return QSize(-1, -1);
    return QSize(list->width(), rowHeight * list->count());
}

void PaintTagRowFrame(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                      const QColor& lineColour, const QString& hint)
{
    const QRect r = option.rect;
    painter->fillRect(r, (option.state & QStyle::State_HasFocus) ? FocusFill : QColor(Qt::white));
    // The index must be valid, since its model is asked for the row count. Of three rows, rows 0
    // and 1 get the line and row 2 does not.
    if (index.row() != index.model()->rowCount() - 1) {
        painter->setPen(lineColour);
        painter->drawLine(r.bottomLeft(), r.bottomRight());
    }
    if (!hint.isEmpty())
        DrawTextInRect(painter, QRect(QPoint(r.left() + HintInset, r.top()), r.bottomRight()),
                       Qt::AlignLeft | Qt::AlignVCenter, hint, 9, false, Qt::black, false, false, 0);
}
