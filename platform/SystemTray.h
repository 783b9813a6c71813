#pragma once

#include "ReplaceableSource.h"

class QIcon;
class QString;
class QSystemTrayIcon;
class QWidget;

// The desktop's notification area, where the program's tray icon and its balloons go. A desktop
// without one is normal on Linux; balloons then become desktop notifications.
class SystemTray : public ReplaceableSource<SystemTray>
{
public:
    virtual ~SystemTray() = default;
    virtual bool IsAvailable() = 0;
    // Whether the program must not run without a notification area: only a source that reports none
    // on purpose says so; the desktop's own never does.
    virtual bool IsRequired() { return false; }
    // Puts the icon into the notification area, or takes it out.
    virtual void ShowIcon(QSystemTrayIcon& icon);
    virtual void HideIcon(QSystemTrayIcon& icon);
    // A balloon beside the icon; without a notification area, a desktop notification when the desktop
    // offers them, else nothing.
    virtual void ShowBalloon(QSystemTrayIcon& icon, const QString& title, const QString& text, const QIcon& picture,
                             int timeoutMs);

    static SystemTray& Current();
    // Whether a top-level widget is the window in which the tray icon itself is drawn.
    static bool IsTrayIconWindow(const QWidget* window);
};
