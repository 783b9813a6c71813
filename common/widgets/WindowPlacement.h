#pragma once

#include <QPoint>
#include <QRect>
#include <QVector>

class QWidget;

// Moves the widget by the least amount that brings its geometry inside the available area of the
// screen holding its top-left corner; true when it was moved.
bool MoveWidgetIntoScreen(QWidget* widget);
// The available area of the screen holding the point, or of the nearest screen.
QRect AvailableScreenArea(const QPoint& point);
// The rectangle made to fit the area: no larger than the area (but not below minimum), then moved by
// the least amount that brings it inside, its top-left corner kept inside when it is still larger.
QRect FitRectIntoArea(const QRect& rect, const QRect& area, const QSize& minimum = QSize());
// Shrinks a top-level window to the available area of its screen, not below its minimum size, and
// moves it inside by the least amount; the window frame, once known, is counted. True when changed.
bool FitWindowIntoScreen(QWidget* window);
// Moves visible windows that sit side by side (a window and its docked panels) together by the
// least amount that brings the frame around all of them inside one screen; true when moved.
bool MoveWindowGroupIntoScreen(const QVector<QWidget*>& windows);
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
