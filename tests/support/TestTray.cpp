/*
 * Records each request in calls; showing and hiding also go on to the base class, while a balloon
 * ends here with only its title kept.
 */
#include "TestTray.h"

void TestTray::ShowIcon(QSystemTrayIcon& icon)
{
    calls << QStringLiteral("show");
    SystemTray::ShowIcon(icon);
}

void TestTray::HideIcon(QSystemTrayIcon& icon)
{
    calls << QStringLiteral("hide");
    SystemTray::HideIcon(icon);
}

void TestTray::ShowBalloon(QSystemTrayIcon&, const QString& title, const QString&, const QIcon&, int)
{
    calls << QStringLiteral("balloon ") + title;
}

TestTray& ProgramTray()
{
    static TestTray tray;
    return tray;
}
