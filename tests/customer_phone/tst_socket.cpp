#include "DirectoryFixture.h"
#include "PhoneTests.h"
#include "telephony/TelephonyStandIn.h"

#include "custom/PalVexSocket.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

namespace {

constexpr int kWaitMs = 10000;

// Connects and waits until the stand-in has the request of that connection.
bool ConnectAndRequest(PalVexSocket& socket)
{
    const int before = StandIn().Connections();
    socket.Connect();
    return QTest::qWaitFor(
        [before] { return StandIn().Connections() == before + 1 && StandIn().Received(before) == "10"; }, kWaitMs);
}

// Sends bytes from the stand-in and waits for the socket's read of them.
bool SendAndRead(PalVexSocket& socket, const QByteArray& bytes)
{
    QSignalSpy reads(&socket, &PalVexSocket::sig_ReceiveData);
    return StandIn().Send(bytes) && (reads.count() > 0 || reads.wait(kWaitMs));
}

} // namespace

void TelephonySocketTest::init()
{
    StandIn().Listen();
    StandIn().Forget();
}

void TelephonySocketTest::requestOnTheWire()
{
    PalVexSocket socket;
    QVERIFY(ConnectAndRequest(socket));
    QVERIFY(socket.IsConnected());
    // The client sends the request once and nothing more, whatever the server sends after it.
    QVERIFY(SendAndRead(socket, "4101_1"));
    QCOMPARE(socket.TakeBuffer(true), QByteArray("4101_1"));
    QVERIFY(SendAndRead(socket, "4101_2"));
    QCOMPARE(socket.TakeBuffer(true), QByteArray("4101_2"));
    QCOMPARE(StandIn().Received(0), QByteArray("10"));
    QCOMPARE(StandIn().Connections(), 1);
}

void TelephonySocketTest::blockTrimmed()
{
    PalVexSocket socket;
    QVERIFY(ConnectAndRequest(socket));
    QVERIFY(SendAndRead(socket, "\r\n 4101_1, 4102_2 \r\n"));
    // White space inside the block stays; the controller decides what an item is.
    QCOMPARE(socket.TakeBuffer(false), QByteArray("4101_1, 4102_2"));
    QCOMPARE(socket.TakeBuffer(true), QByteArray("4101_1, 4102_2"));
    QVERIFY(socket.TakeBuffer(true).isEmpty());
}

void TelephonySocketTest::connectWhileUnanswered()
{
    PalVexSocket socket;
    QVERIFY(ConnectAndRequest(socket));
    // The request is still unanswered: the connection stays, as the data that still arrives shows.
    socket.Connect();
    QVERIFY(SendAndRead(socket, "4101_1"));
    QCOMPARE(socket.TakeBuffer(true), QByteArray("4101_1"));
    QCOMPARE(StandIn().Connections(), 1);
    // Once answered, a Connect drops the connection and asks again on a new one.
    QVERIFY(ConnectAndRequest(socket));
    QCOMPARE(StandIn().Connections(), 2);
}

void TelephonySocketTest::reconnects_data()
{
    QTest::addColumn<bool>("refuseFirst");
    QTest::newRow("server closes the connection") << false;
    QTest::newRow("server closes, then refuses once") << true;
}

void TelephonySocketTest::reconnects()
{
    QFETCH(bool, refuseFirst);
    DirectoryFixture::ClearLog();
    PalVexSocket socket;
    QVERIFY(ConnectAndRequest(socket));
    if (refuseFirst)
        StandIn().Close();
    StandIn().DropClient();
    QTRY_VERIFY_WITH_TIMEOUT(!socket.IsConnected(), kWaitMs);
    if (refuseFirst) {
        // The retry is refused; the one after it finds the server listening again.
        QTRY_VERIFY_WITH_TIMEOUT(DirectoryFixture::LogText().count(QStringLiteral("PalVexSocket::OnError")) >= 2,
                                 kWaitMs);
        QVERIFY(StandIn().Listen());
    }
    QTRY_VERIFY_WITH_TIMEOUT(StandIn().Connections() == 2 && StandIn().Received(1) == "10", kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(socket.IsConnected(), kWaitMs);
    QVERIFY(DirectoryFixture::LogText().contains(QStringLiteral("[ERROR] [")));
}

void TelephonySocketTest::stopForgetsEverything()
{
    PalVexSocket socket;
    QVERIFY(ConnectAndRequest(socket));
    QVERIFY(SendAndRead(socket, "4101_1"));
    StandIn().DropClient();
    QTRY_VERIFY_WITH_TIMEOUT(socket.IsReconnectPending(), kWaitMs);
    socket.Stop();
    QVERIFY(!socket.IsReconnectPending());
    QVERIFY(!socket.IsConnected());
    QVERIFY(socket.TakeBuffer(true).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(socket.findChildren<QTcpSocket*>().isEmpty(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(socket.findChildren<QTimer*>().isEmpty(), kWaitMs);
}
