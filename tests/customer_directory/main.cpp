#include "DirectoryFixture.h"
#include "DirectoryTests.h"

#include <QApplication>
#include <QtTest>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!Fixture().Start()) {
        qCritical("The loopback service did not start");
        return 1;
    }
    int failed = 0;
    {
        TableReaderTest test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        SoapClientTest test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        DirectoryWorkerTest test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        CustomDataTest test;
        failed += QTest::qExec(&test, argc, argv);
    }
    // The service's relay thread ends while the application object still exists.
    Fixture().Service().stop();
    return failed;
}
