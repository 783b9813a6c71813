#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

int DistanceSquared(const QRect& rect, const QPoint& point)
{
    const int dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const int dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return dx * dx + dy * dy;
}

// The screen holding the point, or the nearest one when the point lies off every screen.
QScreen* ScreenNearest(const QPoint& point)
{
    if (QScreen* screen = QGuiApplication::screenAt(point))
        return screen;
    QScreen* nearest = QGuiApplication::primaryScreen();
    int best = std::numeric_limits<int>::max();
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        const int distance = DistanceSquared(screen->geometry(), point);
        if (distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest;
}

QRect AvailableAreaAt(const QPoint& point)
{
    const QScreen* screen = ScreenNearest(point);
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

bool MoveWidgetIntoScreen(QWidget* widget)
{
    if (!widget)
        return false;
    const QRect geometry = widget->geometry();
    const QRect area = AvailableAreaAt(geometry.topLeft());
    if (area.isEmpty())
        return false;
    QPoint shift;
    if (area.left() > geometry.left())
        shift.rx() = area.left() - geometry.left();
    if (area.right() < geometry.right())
        shift.rx() = area.right() - geometry.right();
    if (area.top() > geometry.top())
        shift.ry() = area.top() - geometry.top();
    if (area.bottom() < geometry.bottom())
        shift.ry() = area.bottom() - geometry.bottom();
    if (shift.isNull())
        return false;
    // Shifting pos() keeps a top-level window's frame where geometry() would put the client area.
    widget->move(widget->pos() + shift);
    return true;
}

void ActivateWindowToFront(QWidget* window, bool activate)
{
    if (!window)
        return;
    if (window->isHidden())
        window->show();
    if (window->isMinimized())
        window->showNormal();
    if (activate)
        window->activateWindow();
    window->raise();
}

QWidget* TopLevelParent(QWidget* widget)
{
    if (!widget)
        return nullptr;
    while (QWidget* parent = widget->parentWidget())
        widget = parent;
    return widget;
}

bool IsOnLeftHalfOfScreen(QWidget* widget)
{
    if (!widget)
        return false;
    const QRect geometry = widget->geometry();
    const QPoint centre((geometry.left() + geometry.right()) / 2, (geometry.top() + geometry.bottom()) / 2);
    const QRect area = AvailableAreaAt(centre);
    return (area.left() + area.right()) / 2 >= centre.x();
}

bool IsWidgetOffScreen(QWidget* widget)
{
    if (!widget)
        return false;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    const QRect geometry = widget->geometry();
    return !desktop.contains(geometry) && !desktop.intersects(geometry);
}

QRect ExpandRectForWindowFrame(const QRect& rect)
{
    return rect.adjusted(-8, -3, 9, 3);
}

bool FindRectContaining(const QVector<QRect>& rects, const QPoint& point)
{
    return std::any_of(rects.cbegin(), rects.cend(), [&point](const QRect& rect) { return rect.contains(point); });
}
