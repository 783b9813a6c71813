#include "ScreenFit.h"

#include "MagnetFrame.h"
#include "WindowPlacement.h"
#include "common/foundation/DockGeometry.h"
#include "platform/SystemTray.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Set once, at the first show, so that later shows keep where the member put the window.
constexpr char kShownProperty[] = "norvaneScreenShown";
// The timer of a window that is being placed; it goes when the placing is done.
constexpr char kPlacingTimerName[] = "norvaneScreenPlacing";

// Only the program's own windows: one that bypasses the window manager is placed by whoever shows
// it (the notification area embeds the tray icon's window and keeps it at the origin of its slot).
bool IsPlacedWindow(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
           !widget->windowFlags().testFlag(Qt::BypassWindowManagerHint) && !SystemTray::IsTrayIconWindow(widget);
}

// A panel docked to another window is moved with its group by the group's owner.
bool IsDockedToOtherWindow(const QWidget* widget)
{
    if (MagnetFrame::IsAttached(const_cast<QWidget*>(widget)))
        return true;
    const QRect frame = widget->frameGeometry();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* other : windows) {
        if (other != widget && other->isVisible() && IsPlacedWindow(other) && IsDockedTo(frame, other->frameGeometry()))
            return true;
    }
    return false;
}

// The window with the visible windows docked to it.
QVector<QWidget*> DockedGroup(QWidget* widget)
{
    QVector<QWidget*> group{widget};
    const QRect frame = widget->frameGeometry();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* other : windows) {
        if (other != widget && other->isVisible() && IsPlacedWindow(other) && IsDockedTo(other->frameGeometry(), frame))
            group.append(other);
    }
    return group;
}

// The top-level widget shown in the window.
QWidget* WidgetOfWindow(const QWindow* window)
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    const auto found = std::find_if(widgets.cbegin(), widgets.cend(),
                                    [window](const QWidget* widget) { return widget->windowHandle() == window; });
    return found == widgets.cend() ? nullptr : *found;
}

QTimer* PlacingTimer(const QWidget* window)
{
    return window->findChild<QTimer*>(QLatin1String(kPlacingTimerName), Qt::FindDirectChildrenOnly);
}

} // namespace

int ScreenFit::PlacementSettleMs = 5000;
int ScreenFit::PlacementQuietMs = 200;

ScreenFit::ScreenFit(QObject* parent)
    : QObject(parent)
{}

void ScreenFit::Install()
{
    if (!qApp || qApp->findChild<ScreenFit*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new ScreenFit(qApp));
}

bool ScreenFit::IsBeingPlaced(const QWidget* window)
{
    return window && PlacingTimer(window);
}

void ScreenFit::StartPlacing(QWidget* window, int ms)
{
    QTimer* timer = PlacingTimer(window);
    if (!timer) {
        timer = new QTimer(window);
        timer->setObjectName(QLatin1String(kPlacingTimerName));
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, window, [window] { OnPlaced(window); });
    }
    timer->start(ms);
}

void ScreenFit::OnPlaced(QWidget* window)
{
    if (QTimer* timer = PlacingTimer(window)) {
        // Its own timeout called: it goes once the call is over, and no longer names a placing.
        timer->setObjectName(QString());
        timer->deleteLater();
    }
    if (!window->isVisible())
        return;
    QWidget* anchor = MagnetFrame::Anchor();
    const bool inMagnetGroup = anchor && (window == anchor || MagnetFrame::IsAttached(window));
    QVector<QWidget*> group = inMagnetGroup ? MagnetFrame::AttachedWindows() : QVector<QWidget*>();
    if (inMagnetGroup)
        group.prepend(anchor);
    // The last of the group to be placed brings the whole group onto the screen.
    if (std::any_of(group.cbegin(), group.cend(), [](const QWidget* member) { return IsBeingPlaced(member); }))
        return;
    if (inMagnetGroup)
        MagnetFrame::DockGroupInsideScreen();
    else
        MoveWindowGroupIntoScreen(DockedGroup(window));
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose) {
        // A window manager shows a new window once it has placed it; on a busy machine that may
        // take long after the show.
        if (QWidget* window = WidgetOfWindow(qobject_cast<QWindow*>(watched)); window && IsBeingPlaced(window)) {
            // Its frame is known now: a window docked with it attaches.
            MagnetFrame::UpdatePositions();
            StartPlacing(window, PlacementQuietMs);
        }
        return QObject::eventFilter(watched, event);
    }
    if (!watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::ShowToParent:
        // It arrives after the window's own showEvent has placed it.
        if (IsPlacedWindow(widget) && !widget->property(kShownProperty).isValid()) {
            widget->setProperty(kShownProperty, true);
            if (!IsDockedToOtherWindow(widget))
                FitWindowIntoScreen(widget);
            if (PlacementSettleMs >= 0)
                StartPlacing(widget, PlacementSettleMs);
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The window manager's moves while it places the window: done once they have settled.
        if (event->spontaneous() && widget->isWindow() && IsBeingPlaced(widget))
            StartPlacing(widget, PlacementQuietMs);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
