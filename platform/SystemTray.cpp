#include "SystemTray.h"

#include <QSystemTrayIcon>

namespace {

class DesktopSystemTray final : public SystemTray
{
public:
    bool IsAvailable() override { return QSystemTrayIcon::isSystemTrayAvailable(); }
};

} // namespace

SystemTray& SystemTray::Current()
{
    static DesktopSystemTray system;
    return Pick(system);
}
