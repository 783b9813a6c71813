#include "MenuPlacement.h"

#include "WindowPlacement.h"

#include <QMenu>

namespace {

// The menu's start on one axis: after the point when it fits, else before it, else at the edge.
int AxisStart(int at, int length, int areaLow, int areaEnd)
{
    if (at + length <= areaEnd)
        return at;
    if (at - length >= areaLow)
        return at - length;
    return std::max(areaLow, areaEnd - length);
}

QPoint FittedPosition(QMenu* menu, const QPoint& at)
{
    const QRect area = AvailableScreenArea(at);
    if (area.isEmpty())
        return at;
    return MenuPositionInArea(at, menu->sizeHint(), area);
}

} // namespace

QPoint MenuPositionInArea(const QPoint& at, const QSize& size, const QRect& area)
{
    return QPoint(AxisStart(at.x(), size.width(), area.left(), area.left() + area.width()),
                  AxisStart(at.y(), size.height(), area.top(), area.top() + area.height()));
}

void PopupMenuAt(QMenu* menu, const QPoint& at)
{
    menu->popup(FittedPosition(menu, at));
}

QAction* ExecMenuAt(QMenu* menu, const QPoint& at)
{
    return menu->exec(FittedPosition(menu, at));
}
