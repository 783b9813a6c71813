#include "ScreenFit.h"

#include "MagnetFrame.h"
#include "WindowPlacement.h"
#include "common/foundation/DockGeometry.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// The mark of a window already fitted once, so that later shows keep where the member put it.
constexpr char kFittedProperty[] = "norvaneScreenFitted";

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

} // namespace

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
        if (IsPlacedWindow(widget) && !widget->property(kFittedProperty).toBool()) {
            widget->setProperty(kFittedProperty, true);
            if (!IsDockedToOtherWindow(widget))
                FitWindowIntoScreen(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}
