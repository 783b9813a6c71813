#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QAction;
class QMenu;

// Menus open where they fit: right of and below the point where there is room, else left of or
// above it, as desktop menus do at a screen's edges; a menu larger than the area starts at the
// area's edge. The area is the available geometry of the point's screen (panels left out).
QPoint MenuPositionInArea(const QPoint& at, const QSize& size, const QRect& area);
// Pops the menu up at the point, placed as above.
void PopupMenuAt(QMenu* menu, const QPoint& at);
// The same, modal: the action chosen, or null.
QAction* ExecMenuAt(QMenu* menu, const QPoint& at);
