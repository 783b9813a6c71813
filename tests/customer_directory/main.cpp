#include "DirectoryFixture.h"
#include "DirectoryTests.h"

#include <QApplication>
#include <QtTest>

#include <unistd.h>

int main(int argc, char** argv)
{
    // The libraries read OpenSSL's policy before main runs: the program starts again under its own.
    const char policy[] = NORVANE_TEST_DATA "/fixtures/openssl-any-protocol.cnf";
    if (qgetenv("OPENSSL_CONF") != policy) {
        qputenv("OPENSSL_CONF", policy);
        ::execv("/proc/self/exe", argv);
        qCritical("could not start again under the test's OpenSSL policy");
        return 1;
    }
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
