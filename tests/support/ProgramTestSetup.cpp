#include "ProgramTestSetup.h"
#include "TestTray.h"

#include "common/foundation/EditionConfig.h"
#include "common/foundation/GlobalConfig.h"
#include "common/foundation/UserConfig.h"
#include "custom/CustomData.h"

#include <QApplication>

void PointProgramAtLoopbackService()
{
    qputenv("NORVANE_DISPATCHER_HOST", "127.0.0.2");
    qputenv("NORVANE_AUTH_HOST", "127.0.0.1");
    qputenv("NORVANE_EDGE_HOST", "127.0.0.3");
    qputenv("NORVANE_EVENT_HOST", "127.0.0.4");
    qputenv("NORVANE_FILE_HOST", "127.0.0.5");
}

void ConfigureProgramForTests(const QString& account)
{
    QApplication::setApplicationName(QStringLiteral("PALVEX"));
    QApplication::setOrganizationName(QStringLiteral("QUORLIND"));
    QApplication::setQuitOnLastWindowClosed(false);
    CreateEditionConfig();
    CustomData::RegisterMaker();
    GetEditionConfig()->p2pPort = 0;
    // The offscreen platform has no notification area; the programs under test run as on a desktop
    // with one, unless a test takes it away.
    SystemTray::Replace(&ProgramTray());
    if (account.isEmpty())
        return;
    CreateGlobalConfig();
    CreateUserConfig(account);
}
