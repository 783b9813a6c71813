// The tray-icon visibility program: the client starts it with its own executable's file name.
#include "CTraywickApp.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CTraywickApp traywick;
    traywick.InitInstance(CTraywickApp::CommandLine(QCoreApplication::arguments()));
    return 0;
}
