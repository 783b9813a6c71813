/*
 * Styles a dock panel's title bar and reshapes the panel when it is floated or docked. The
 * constructor connects topLevelChanged to OnTopLevelChanged, which gives a floating panel normal
 * window flags and a caption, and clears the caption on docking.
 */
#include "DockWidget.h"

#include "common/foundation/Log.h"

DockWidget::DockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags)
{
    setObjectName(tr("ChangeViewCaption"));
    setStyleSheet(QStringLiteral(
        "QDockWidget::title {text-align: center; background: #4AA5FF; padding-left: 5px; }"
        "QDockWidget::close-button, QDockWidget::float-button { border: 1px solid transparent; background: darkgray; "
        "padding: 0px; }"
        "QDockWidget::close-button:hover, QDockWidget::float-button:hover { background: gray; }"
        "QDockWidget::close-button:pressed, QDockWidget::float-button:pressed { padding: 1px -1px -1px 1px; }"));
    connect(this, &QDockWidget::topLevelChanged, this, &DockWidget::OnTopLevelChanged);
}

void DockWidget::OnTopLevelChanged(bool isFloating)
{
    WriteLog(2, QStringLiteral("DockWidget::OnTopLevelChanged"), "isFloating:%d", isFloating ? 1 : 0);
    if (!isFloating) {
        setWindowTitle(QString());
        return;
    }
    // A normal top-level window is listed in the task bar by the window manager.
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(tr("ChangeViewCaption"));
    // Changing the window flags hides a widget, so without this call the panel would vanish at the
    // moment it is floated.
    show();
}
