#pragma once

#include "platform/SystemTray.h"

#include <QStringList>

// The notification area of the test programs: present unless a test says otherwise. It records
// what the program asks of it ("show", "hide", "balloon <title>"); balloons never reach the desktop.
class TestTray final : public SystemTray
{
public:
    bool IsAvailable() override { return available; }
    void ShowIcon(QSystemTrayIcon& icon) override;
    void HideIcon(QSystemTrayIcon& icon) override;
    void ShowBalloon(QSystemTrayIcon& icon, const QString& title, const QString& text, const QIcon& picture,
                     int timeoutMs) override;

    bool available = true;
    QStringList calls;
};

// The one of the test program, in force from ConfigureProgramForTests on.
TestTray& ProgramTray();
