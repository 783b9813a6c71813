#include "ProgramStartup.h"
#include "common/foundation/EditionConfig.h"
#include "custom/CustomData.h"
#include "platform/FontCatalogueWarmUp.h"
#include "platform/WindowGraphics.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const FontCatalogueWarmUp fonts;
    Q_INIT_RESOURCE(Norvane);
    CreateEditionConfig();
    CustomData::RegisterMaker();
    // The program ends only through an explicit quit, never because its last window closed.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    UseWindowsWithoutOpenGl();
    QApplication app(argc, argv);
    ProgramStartup startup;
    const int exitCode = startup.Start();
    if (exitCode != ProgramStartup::kContinue)
        return exitCode;
    return startup.Finish(QApplication::exec());
}
