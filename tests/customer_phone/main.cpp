/*
 * Runs the socket cases and then the call monitor cases in one process, against loopback services
 * started before either, and returns the sum of their failures as the exit code.
 */
#include "DirectoryFixture.h"
#include "PhoneTests.h"
#include "telephony/TelephonyStandIn.h"

#include "custom/PalVexSocket.h"

#include <QApplication>
#include <QtTest>

TelephonyStandIn& StandIn()
{
    static TelephonyStandIn standIn;
    return standIn;
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!Fixture().Start() || !StandIn().Listen()) {
        qCritical("The loopback services did not start");
        return 1;
    }
    // The port is known only after Listen has succeeded, so the settings are written here.
    qputenv("NORVANE_TELEPHONY_HOST", "127.0.0.1");
    qputenv("NORVANE_TELEPHONY_PORT", QByteArray::number(StandIn().Port()));
    PalVexSocket::SetDelays(5000, 50);
    int failed = 0;
    {
        TelephonySocketTest test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        CallMonitorTest test;
        failed += QTest::qExec(&test, argc, argv);
    }
    // The service's relay thread ends while the application object still exists.
    Fixture().Service().stop();
    return failed;
}
