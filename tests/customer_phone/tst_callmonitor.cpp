#include "DirectoryFixture.h"
#include "PhoneTests.h"
#include "telephony/TelephonyStandIn.h"

#include "common/foundation/EditionConfig.h"
#include "custom/CustomData.h"
#include "custom/PalvexSoapThread.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr int kWaitMs = 20000;
constexpr quint64 kTeam = 10;
constexpr quint64 kDemo = 1001;  // extension 4101
constexpr quint64 kMina = 1002;  // extension 4102
constexpr quint64 kLilic = 1004; // extension 4200; the team pool spells the account in capitals

CustomData* Custom()
{
    return GetEditionConfig()->GetCustomData();
}

CustomData_Palvex* Controller()
{
    return Custom()->GetController();
}

bool OnCall(quint64 user)
{
    return Custom()->GetUserInfo(kTeam, user).on_call;
}

bool NoWorkers()
{
    return QTest::qWaitFor([] { return Controller()->findChildren<PalvexSoapThread*>().isEmpty(); }, kWaitMs);
}

// A session's start as the main window makes it: the monitor on, the directory loaded, and the
// telephony connection that the load opens asked for all states.
bool StartSession()
{
    StandIn().Forget();
    Custom()->StartCallMonitor();
    Custom()->LoadUserDirectory();
    return QTest::qWaitFor([] { return !Custom()->GetUserInfo(kTeam, kDemo).id.isEmpty(); }, kWaitMs) &&
           QTest::qWaitFor([] { return StandIn().HasClient() && StandIn().Received(0) == "10"; }, kWaitMs);
}

// The stand-in sends the blocks one by one, each read by the socket before the next goes.
bool SendBlocks(const QList<QByteArray>& blocks)
{
    QSignalSpy reads(Controller()->GetSocket(), &PalVexSocket::sig_ReceiveData);
    for (const QByteArray& block : blocks) {
        const int before = reads.count();
        if (!StandIn().Send(block) || !QTest::qWaitFor([&reads, before] { return reads.count() > before; }, kWaitMs))
            return false;
    }
    return true;
}

} // namespace

void CallMonitorTest::initTestCase()
{
    Fixture().PointDirectoryAtService();
    DirectoryFixture::AddMember(kTeam, kDemo, QStringLiteral("demo"));
    DirectoryFixture::AddMember(kTeam, kMina, QStringLiteral("mina"));
    DirectoryFixture::AddMember(kTeam, kLilic, QStringLiteral("LILIC"));
    QVERIFY(StartSession());
}

void CallMonitorTest::init()
{
    // Every phone idle again before a case.
    QVERIFY(SendBlocks({",4101_2,4102_2,4200_2,"}));
    QVERIFY(!OnCall(kDemo) && !OnCall(kMina) && !OnCall(kLilic));
    DirectoryFixture::ClearLog();
}

void CallMonitorTest::cleanupTestCase()
{
    Custom()->StopCallMonitor();
}

void CallMonitorTest::phoneStates_data()
{
    QTest::addColumn<QList<QByteArray>>("blocks");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("mina");
    QTest::addColumn<bool>("lilic");
    QTest::addColumn<QStringList>("logLines");

    using Blocks = QList<QByteArray>;
    QTest::newRow("a call starts") << Blocks{"4101_1"} << true << false << false
                                   << QStringList{"demo(4101) is calling"};
    QTest::newRow("starts and ends in one block") << Blocks{"4102_1,4102_2"} << false << false << false
                                                  << QStringList{"mina(4102) is calling", "mina(4102) is end calling"};
    QTest::newRow("several items") << Blocks{"4101_1,4102_1,4200_1"} << true << true << true << QStringList();
    QTest::newRow("record stored in lower case")
        << Blocks{"4200_1"} << false << false << true << QStringList{"lilic(4200) is calling"};
    QTest::newRow("item split over two reads") << Blocks{"41", "01_1"} << true << false << false << QStringList();
    QTest::newRow("state read after its extension")
        << Blocks{"4102_", "1,4101"} << false << true << false << QStringList();
    QTest::newRow("rest of the split item waits for more")
        << Blocks{"4102_1,41", "01_1"} << true << true << false << QStringList();
    QTest::newRow("line ends around the block") << Blocks{"\r\n4101_1\r\n"} << true << false << false << QStringList();
    QTest::newRow("empty items between commas")
        << Blocks{",,4101_1,,,4102_1,"} << true << true << false << QStringList();
    QTest::newRow("five characters") << Blocks{"4101_,4102_1"} << false << true << false << QStringList();
    QTest::newRow("seven characters") << Blocks{"4101_11,4102_1"} << false << true << false << QStringList();
    QTest::newRow("underscores at both ends") << Blocks{"_4101_,4102_1"} << false << true << false << QStringList();
    QTest::newRow("white space inside an item") << Blocks{"4101_1 ,4102_1"} << false << true << false << QStringList();
    QTest::newRow("another state") << Blocks{"4101_3"} << false << false << false << QStringList();
    QTest::newRow("unknown extension") << Blocks{"9999_1"} << false << false << false << QStringList();
    QTest::newRow("not UTF-8") << Blocks{"\xff\xfe\xfd_1,4101_1"} << true << false << false << QStringList();
    QTest::newRow("overlong item over two reads")
        << Blocks{"4101_1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "xx4101_1,4102_1"} << false << true << false
        << QStringList();
    QTest::newRow("block of white space only") << Blocks{"\r\n"} << false << false << false << QStringList();
}

void CallMonitorTest::phoneStates()
{
    QFETCH(QList<QByteArray>, blocks);
    QFETCH(bool, demo);
    QFETCH(bool, mina);
    QFETCH(bool, lilic);
    QFETCH(QStringList, logLines);
    QVERIFY(SendBlocks(blocks));
    QCOMPARE(OnCall(kDemo), demo);
    QCOMPARE(OnCall(kMina), mina);
    QCOMPARE(OnCall(kLilic), lilic);
    const QString log = DirectoryFixture::LogText();
    for (const QString& line : logLines)
        QVERIFY2(log.contains(line), qPrintable(line));
    // The connection is the one of the session's start: nothing in the stream makes the client ask again.
    QCOMPARE(StandIn().Connections(), 1);
    QCOMPARE(StandIn().Received(0), QByteArray("10"));
}

void CallMonitorTest::reloadClearsCalls()
{
    QVERIFY(SendBlocks({"4101_1"}));
    QVERIFY(OnCall(kDemo));
    // A reload replaces the records and, the request being answered, asks for all states anew.
    Custom()->LoadUserDirectory();
    QTRY_VERIFY_WITH_TIMEOUT(StandIn().Connections() == 2 && StandIn().Received(1) == "10", kWaitMs);
    QVERIFY(!OnCall(kDemo));
    QVERIFY(SendBlocks({"4101_1"}));
    QVERIFY(OnCall(kDemo));
    QVERIFY(NoWorkers());
}

void CallMonitorTest::itemPartDiesWithItsConnection()
{
    const int before = StandIn().Connections();
    QVERIFY(SendBlocks({"41"}));
    // The server goes away mid-item; the client connects again and asks anew.
    StandIn().DropClient();
    QTRY_VERIFY_WITH_TIMEOUT(StandIn().Connections() == before + 1 && StandIn().Received(before) == "10", kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Controller()->GetSocket()->IsConnected(), kWaitMs);
    QVERIFY(SendBlocks({"01_1,4102_1"}));
    QVERIFY(!OnCall(kDemo));
    QVERIFY(OnCall(kMina));
}

void CallMonitorTest::lateLoadAfterStop()
{
    Custom()->LoadUserDirectory();
    Custom()->StopCallMonitor();
    QVERIFY(Custom()->GetUserInfo(kTeam, kDemo).id.isEmpty());
    QVERIFY(NoWorkers());
    // The load of the ended session came back: no record, no connection, no busy cursor.
    QVERIFY(Custom()->GetUserInfo(kTeam, kDemo).id.isEmpty());
    QVERIFY(Controller()->GetSocket()->findChildren<QTcpSocket*>().isEmpty());
    QVERIFY(!Controller()->GetSocket()->IsReconnectPending());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(StartSession());
}

void CallMonitorTest::lateRingAfterStop()
{
    QSignalSpy results(Controller(), &CustomData_Palvex::sig_CallPhoneResult);
    Custom()->RequestCallHotline(kTeam, kDemo, kMina);
    Custom()->StopCallMonitor();
    QVERIFY(NoWorkers());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(results.count(), 0);
    QVERIFY(!QApplication::overrideCursor());
    // The next session rings at once: the ring of the last one holds nothing up.
    QVERIFY(StartSession());
    Custom()->RequestCallHotline(kTeam, kDemo, kMina);
    QVERIFY(results.wait(kWaitMs));
    QCOMPARE(results.first(), (QVariantList{qulonglong(kTeam), qulonglong(kMina), true}));
}

void CallMonitorTest::waitCursorBalanced()
{
    Custom()->StopCallMonitor();
    StandIn().Forget();
    Custom()->StartCallMonitor();
    // The first load waits under the busy cursor, and a ring next to it as well: the cursor stays
    // until both are back, then goes for good.
    Custom()->LoadUserDirectory();
    QVERIFY(QApplication::overrideCursor());
    QVERIFY(QTest::qWaitFor([] { return !Custom()->GetUserInfo(kTeam, kDemo).id.isEmpty(); }, kWaitMs));
    QVERIFY(!QApplication::overrideCursor());
    QSignalSpy results(Controller(), &CustomData_Palvex::sig_CallPhoneResult);
    Custom()->LoadUserDirectory(); // a reload shows no cursor of its own
    Custom()->RequestCallMobile(kTeam, kDemo, kMina);
    QVERIFY(QApplication::overrideCursor());
    QVERIFY(results.wait(kWaitMs));
    QVERIFY(NoWorkers());
    QVERIFY(!QApplication::overrideCursor());
}
