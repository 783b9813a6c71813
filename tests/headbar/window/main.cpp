#include "WindowTests.h"

#include "ApiTestSupport.h"

#include <QApplication>
#include <QtTest>

#include <memory>

ServiceFixture& Service()
{
    static ServiceFixture fixture;
    return fixture;
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (!Service().start()) {
        qCritical("the loopback service did not start");
        return 1;
    }
    int failed = 0;
    for (auto make : {NewHeadBarWindowsTest, NewMainWindowServicesTest, NewComposerTest, NewPortalButtonsTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
