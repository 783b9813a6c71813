/*
 * Paints a flat table header and turns clicks on sortable columns into sig_headerClicked.
 * Painting, clicking and the cursor shape all look the column up in sortOrders, so adding or
 * removing an entry changes all three. A press stores its position for the release to compare
 * with, and a mouse move repaints the viewport when the section under the cursor changes.
 */
#include "QSkinHeaderView.h"

#include "DrawingHelpers.h"
#include "ListItemColors.h"
#include "PixmapHelpers.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QString SortArrows = QStringLiteral(":/Norvane/image/icon_sort_down_up.png");
constexpr int TextIndent = 10;
constexpr int ArrowGap = 5;
// Press and release closer than this (Manhattan distance) are a click, not a drag or a resize.
constexpr int ClickSlop = 5;

} // namespace

QSkinHeaderView::QSkinHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
    , downArrow(LoadPixmapRect(SortArrows, 0, 0, 7, 12))
    , upArrow(LoadPixmapRect(SortArrows, 8, 0, 12, 12))
{
    // A queued connection to sig_headerClicked can only carry the order if its type is registered.
    qRegisterMetaType<SkinSortOrder>();
    setMouseTracking(true);
}

void QSkinHeaderView::SetSortOrder(int column, SkinSortOrder order)
{
    if (!sortOrders.contains(column))
        return;
    // Resetting the others here means that at most one column shows an arrow after the call.
    for (auto it = sortOrders.begin(); it != sortOrders.end(); ++it)
        it.value() = it.key() == column ? order : SkinSortNone;
}

QSize QSkinHeaderView::sizeHint() const
{
    QSize hint = QHeaderView::sizeHint();
    // Only the height is replaced; the width stays as the base class computed it.
    hint.setHeight(headerHeight);
    return hint;
}

void QSkinHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    painter->fillRect(rect, backgroundColor);
    const QString text =
        model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    const QRect textRect = rect.adjusted(TextIndent, 0, 0, 0);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    const auto order = sortOrders.constFind(logicalIndex);
    if (order == sortOrders.constEnd()) {
        DrawTextInRect(painter, textRect, flags, text, pointSize, bold, textColor, true, false, 0);
        return;
    }
    // The highlight follows the real cursor position at paint time; hoveredSection_ only decides
    // when to repaint. The fill has to come before the text, or it would cover it.
    if (rect.contains(viewport()->mapFromGlobal(QCursor::pos())))
        painter->fillRect(rect, ItemHighlightColor);
    const QRect drawn = DrawTextInRect(painter, textRect, flags, text, pointSize, bold, textColor, true, true, 0);
    if (order.value() == SkinSortNone)
        return;
    const QPixmap& arrow = order.value() == SkinSortDown ? downArrow : upArrow;
    // The arrow starts right of the rectangle returned for the text. For a section from 0 to 24
    // and an arrow 12 high, its top is 12 - 6 + 1 = 7.
    painter->drawPixmap(drawn.right() + ArrowGap, (rect.top() + rect.bottom()) / 2 - arrow.height() / 2 + 1, arrow);
}

void QSkinHeaderView::mousePressEvent(QMouseEvent* e)
{
    QHeaderView::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        pressPosition = e->pos();
}

void QSkinHeaderView::mouseReleaseEvent(QMouseEvent* e)
{
    QHeaderView::mouseReleaseEvent(e);
    // Moving 2 across and 2 down gives 4 and still counts as a click; 2 and 3 give 5 and do not.
    if (e->button() != Qt::LeftButton || (e->pos() - pressPosition).manhattanLength() >= ClickSlop)
        return;
    const int column = logicalIndexAt(e->pos());
    const auto order = sortOrders.constFind(column);
    // An ascending or unsorted column asks for SkinSortDown next, and only a column already at
    // SkinSortDown asks for SkinSortUp.
    if (order != sortOrders.constEnd())
        emit sig_headerClicked(column, order.value() == SkinSortDown ? SkinSortUp : SkinSortDown);
}

void QSkinHeaderView::mouseMoveEvent(QMouseEvent* e)
{
    QHeaderView::mouseMoveEvent(e);
    const int column = logicalIndexAt(e->pos());
    setCursor(sortOrders.contains(column) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (column != hoveredSection_) {
        hoveredSection_ = column;
        viewport()->update();
    }
}

void QSkinHeaderView::leaveEvent(QEvent* e)
{
    QHeaderView::leaveEvent(e);
    setCursor(Qt::ArrowCursor);
    // Forgetting the section makes a return to the same one count as a change, so it lights up
    // again.
    hoveredSection_ = -1;
    viewport()->update();
}
