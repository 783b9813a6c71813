#pragma once

#include <QPoint>
#include <QRect>
#include <QVector>

class QWidget;

// Moves the widget by the least amount that brings its geometry inside the available area of the
// screen holding its top-left corner; true when it was moved.
bool MoveWidgetIntoScreen(QWidget* widget);
// Shows the window (normal when minimised), activates it when asked and raises it to the front.
void ActivateWindowToFront(QWidget* window, bool activate);
// The last widget of the parent chain; the widget itself without parent; null for null.
QWidget* TopLevelParent(QWidget* widget);
// Whether the widget's centre is not right of the centre of its screen's available area.
bool IsOnLeftHalfOfScreen(QWidget* widget);
// Whether the widget lies wholly outside the desktop spanned by all screens.
bool IsWidgetOffScreen(QWidget* widget);
// The rectangle grown by a window frame: 8 left, 3 up, 9 right, 3 down.
QRect ExpandRectForWindowFrame(const QRect& rect);
// Whether one of the rectangles contains the point, edges included.
bool FindRectContaining(const QVector<QRect>& rects, const QPoint& point);
