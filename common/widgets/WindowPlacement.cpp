#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QPair>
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

// The shift along one axis that brings [low, high] inside [areaLow, areaHigh], the low end winning
// when the span is longer than the area.
int AxisShift(int low, int high, int areaLow, int areaHigh)
{
    if (high > areaHigh)
        return std::max(areaHigh - high, areaLow - low);
    if (low < areaLow)
        return areaLow - low;
    return 0;
}

QPoint ShiftIntoArea(const QRect& rect, const QRect& area)
{
    return QPoint(AxisShift(rect.left(), rect.right(), area.left(), area.right()),
                  AxisShift(rect.top(), rect.bottom(), area.top(), area.bottom()));
}

} // namespace

QRect AvailableScreenArea(const QPoint& point)
{
    const QScreen* screen = ScreenNearest(point);
    return screen ? screen->availableGeometry() : QRect();
}

QRect FitRectIntoArea(const QRect& rect, const QRect& area, const QSize& minimum)
{
    if (area.isEmpty())
        return rect;
    QRect fitted = rect;
    fitted.setSize(rect.size().boundedTo(area.size()).expandedTo(minimum));
    return fitted.translated(ShiftIntoArea(fitted, area));
}

bool FitWindowIntoScreen(QWidget* window)
{
    if (!window)
        return false;
    const QRect frame = window->frameGeometry();
    const QRect area = AvailableScreenArea(frame.topLeft());
    if (area.isEmpty())
        return false;
    // The frame's own margins: what the window system adds around the client area.
    const QMargins margins(window->geometry().left() - frame.left(), window->geometry().top() - frame.top(),
                           frame.right() - window->geometry().right(), frame.bottom() - window->geometry().bottom());
    const QSize minimum = window->minimumSize().grownBy(margins);
    const QRect fitted = FitRectIntoArea(frame, area, minimum);
    if (fitted == frame)
        return false;
    if (fitted.size() != frame.size())
        window->resize(fitted.size().shrunkBy(margins).expandedTo(window->minimumSize()));
    window->move(fitted.topLeft());
    return true;
}

bool MoveWindowGroupIntoScreen(const QVector<QWidget*>& windows)
{
    QRect group;
    for (const QWidget* window : windows) {
        if (window && window->isVisible())
            group = group.united(window->frameGeometry());
    }
    if (group.isEmpty())
        return false;
    const QPoint shift = ShiftIntoArea(group, AvailableScreenArea(group.topLeft()));
    if (shift.isNull())
        return false;
    // Every target first: moving one window may move the ones docked to it on its own.
    QVector<QPair<QWidget*, QPoint>> targets;
    for (QWidget* window : windows) {
        if (window && window->isVisible())
            targets.append({window, window->pos() + shift});
    }
    for (const auto& target : qAsConst(targets))
        target.first->move(target.second);
    return true;
}

bool MoveWidgetIntoScreen(QWidget* widget)
{
    if (!widget)
        return false;
    const QRect geometry = widget->geometry();
    const QRect area = AvailableScreenArea(geometry.topLeft());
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
    const QRect area = AvailableScreenArea(centre);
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
