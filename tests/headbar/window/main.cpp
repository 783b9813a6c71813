#include "HeadBarWindowTests.h"
#include "TestTray.h"
#include "custom/CustomData.h"

#include <QApplication>
#include <QtTest>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // As on a desktop with a notification area, where closing the main window hides it.
    SystemTray::Replace(&ProgramTray());
    CustomData::RegisterMaker();
    int failed = 0;
    for (auto make : {NewFeedAreaTest, NewHeadBarWindowsTest, NewMainWindowServicesTest, NewPortalButtonsTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
