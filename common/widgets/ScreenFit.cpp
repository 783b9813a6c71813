#include "ScreenFit.h"

#include "MagnetFrame.h"
#include "WindowPlacement.h"
#include "common/foundation/DockGeometry.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QTimer>
#include <QVector>
#include <QWidget>

namespace {

// When the window was first shown (ms since the epoch). Set once, so that later shows keep where the
// member put it; the window manager places the window, and its docked panels follow, in the moments
// after.
constexpr char kShownAtProperty[] = "norvaneScreenShownAt";

bool IsPlacedWindow(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

// A panel docked to another window is moved with its group by the group's owner.
bool IsDockedToOtherWindow(const QWidget* widget)
{
    if (MagnetFrame::IsAttached(const_cast<QWidget*>(widget)))
        return true;
    const QRect frame = widget->frameGeometry();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* other : windows) {
        if (other != widget && other->isVisible() && IsDockedTo(frame, other->frameGeometry()))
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

} // namespace

int ScreenFit::PlacementSettleMs = 1500;

ScreenFit::ScreenFit(QObject* parent)
    : QObject(parent)
{}

void ScreenFit::Install()
{
    if (!qApp || qApp->findChild<ScreenFit*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new ScreenFit(qApp));
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    // ShowToParent arrives after the window's own showEvent has placed it.
    if (event->type() == QEvent::ShowToParent && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (IsPlacedWindow(widget) && !widget->property(kShownAtProperty).isValid()) {
            widget->setProperty(kShownAtProperty, QDateTime::currentMSecsSinceEpoch());
            if (!IsDockedToOtherWindow(widget))
                FitWindowIntoScreen(widget);
        }
    } else if (event->type() == QEvent::Move && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        // While a new window is being placed, the window and its docked panels are brought onto the
        // screen together once the moves have been handled; later moves are the member's.
        auto* widget = static_cast<QWidget*>(watched);
        const QVariant shownAt = widget->property(kShownAtProperty);
        if (shownAt.isValid() && QDateTime::currentMSecsSinceEpoch() - shownAt.toLongLong() <= PlacementSettleMs)
            QTimer::singleShot(0, widget, [widget] { MoveWindowGroupIntoScreen(DockedGroup(widget)); });
    }
    return QObject::eventFilter(watched, event);
}
