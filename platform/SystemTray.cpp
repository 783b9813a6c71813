/*
 * Passes tray calls on to the given QSystemTrayIcon and picks between a balloon and a desktop
 * notification; the desktop's own source adds only the availability check.
 */
#include "SystemTray.h"

#include "DesktopNotification.h"

#include <QCoreApplication>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {

class DesktopSystemTray final : public SystemTray
{
public:
    bool IsAvailable() override { return QSystemTrayIcon::isSystemTrayAvailable(); }
};

} // namespace

void SystemTray::ShowIcon(QSystemTrayIcon& icon)
{
    icon.show();
}

void SystemTray::HideIcon(QSystemTrayIcon& icon)
{
    icon.hide();
}

void SystemTray::ShowBalloon(QSystemTrayIcon& icon, const QString& title, const QString& text, const QIcon& picture,
                             int timeoutMs)
{
    // Both conditions count: a hidden icon in an available area also leads to the notification,
    // which goes out without the picture.
    if (IsAvailable() && icon.isVisible())
        icon.showMessage(title, text, picture, timeoutMs);
    else
        SendDesktopNotification(QCoreApplication::applicationName(), title, text, timeoutMs);
}

SystemTray& SystemTray::Current()
{
    static DesktopSystemTray system;
    return Pick(system);
}

// The class is private to Qt, so it is matched by name; null gives false.
bool SystemTray::IsTrayIconWindow(const QWidget* window)
{
    // Under X11 the icon is a small window of Qt's own that the notification area embeds.
    return window && window->inherits("QSystemTrayIconSys");
}
