/*
 * Drives the customer data controller against the loopback service: it loads the directory, reads
 * records back by team and member, and places ring requests whose HTTP form is then checked. Apart
 * from the last test, the tests share the one controller held by the edition configuration, so
 * they load what they need and end with StopCallMonitor, which empties the records again. Work
 * runs in PalvexSoapThread children of the controller, and the tests read an empty child list as
 * the sign that it has ended.
 */
#include "DirectoryFixture.h"
#include "DirectoryTests.h"
#include "TlsStandIn.h"

#include "FakeShellServices.h"

#include "common/foundation/EditionConfig.h"
#include "custom/CustomData.h"
#include "custom/PalvexSoapThread.h"
#include "routes/ServiceRoutes.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Upper bound for one wait, not a delay: the waits return as soon as their condition holds.
constexpr int kWaitMs = 20000;
constexpr quint64 kTeam = 10;

CustomData* Custom()
{
    return GetEditionConfig()->GetCustomData();
}

// Records the ring results the controller reports to the shell.
class CallResultShell : public FakeShellServices
{
public:
    void PostCallResult(quint64 team, quint64 callee, bool success) override
    {
        // Same three values in the same order as the controller's signal carries, so a recorded
        // entry can be compared directly with one from a QSignalSpy.
        results << QVariantList{qulonglong(team), qulonglong(callee), success};
    }
    QList<QVariantList> results;
};

bool NoWorkers(const QObject* controller)
{
    // qWaitFor keeps the event loop running while it polls, which a worker's deferred deletion
    // needs. False means a worker was still there after kWaitMs.
    return QTest::qWaitFor([controller] { return controller->findChildren<PalvexSoapThread*>().isEmpty(); }, kWaitMs);
}

} // namespace

void CustomDataTest::initTestCase()
{
    // The members stay for all tests here: 1001 calls, 1002 is called, 1003 has no account and
    // 1004 has one in capitals.
    Fixture().PointDirectoryAtService();
    DirectoryFixture::AddMember(kTeam, 1001, QStringLiteral("demo"));
    DirectoryFixture::AddMember(kTeam, 1002, QStringLiteral("mina"));
    DirectoryFixture::AddMember(kTeam, 1003, QString());
    DirectoryFixture::AddMember(kTeam, 1004, QStringLiteral("LILIC")); // records are keyed and looked up in lower case
}

void CustomDataTest::oneObject()
{
    QCOMPARE(GetEditionConfig()->GetCustomData(), GetEditionConfig()->GetCustomData());
}

void CustomDataTest::recordsAfterDirectoryLoad()
{
    // Has to hold before the load, or the wait below would succeed at once on records left from
    // earlier.
    QVERIFY(Custom()->GetUserInfo(kTeam, 1002).id.isEmpty());
    Custom()->LoadUserDirectory();
    QVERIFY(QTest::qWaitFor([] { return !Custom()->GetUserInfo(kTeam, 1002).id.isEmpty(); }, kWaitMs));
    const custom_user_info mina = Custom()->GetUserInfo(kTeam, 1002);
    QCOMPARE(mina.extension, QStringLiteral("4102"));
    QCOMPARE(mina.absence, QStringLiteral("휴가 (5월 9일까지)"));
    QCOMPARE(mina.handover_extension, QStringLiteral("4200"));
    QVERIFY(Custom()->GetUserInfo(kTeam, 1003).id.isEmpty());                 // no account
    QCOMPARE(Custom()->GetUserInfo(kTeam, 1004).id, QStringLiteral("lilic")); // looked up in lower case too
    QVERIFY(Custom()->GetUserInfo(kTeam, 999999).id.isEmpty());               // not in the team pool

    // Stopping also drops the loaded records, which gives the next test an empty directory to
    // start from.
    Custom()->StopCallMonitor();
    QVERIFY(Custom()->GetUserInfo(kTeam, 1002).id.isEmpty());
}

void CustomDataTest::ringRequests()
{
    Custom()->LoadUserDirectory();
    QVERIFY(QTest::qWaitFor([] { return !Custom()->GetUserInfo(kTeam, 1001).id.isEmpty(); }, kWaitMs));
    Fixture().Service().clearRequests();

    CallResultShell shell;
    // Both the signal and the shell are watched, because one finished ring has to show up in each.
    QSignalSpy results(Custom()->GetController(), &CustomData_Palvex::sig_CallPhoneResult);
    Custom()->RequestCallHotline(kTeam, 1001, 1002);
    Custom()->RequestCallMobile(kTeam, 1001, 1002); // one ring request at a time: dropped
    // The result arrives through the event loop. A wait is satisfied by a signal emitted after it
    // begins, so the second wait further down cannot be met by this first result.
    QVERIFY(results.wait(kWaitMs));
    QCOMPARE(results.first(), (QVariantList{qulonglong(kTeam), qulonglong(1002), true}));
    // The conversation list reports it through the shell.
    QCOMPARE(shell.results, QList<QVariantList>{results.first()});
    QList<RecordedRequest> calls = Fixture().RequestsTo("makecall.asmx");
    // Two rings were asked for and one request arrived, so the second was not sent alongside the
    // first.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().query, QByteArray("calling=4101&receive=4102"));

    Custom()->RequestCallMobile(kTeam, 1001, 1002);
    QVERIFY(results.wait(kWaitMs));
    calls = Fixture().RequestsTo("makecall.asmx");
    QCOMPARE(calls.size(), 2);
    // The mobile ring changes the receive side alone: the caller's desk number 4101 is still the
    // calling side.
    QCOMPARE(calls.last().query, QByteArray("calling=4101&receive=01055501002"));

    // A member without an account is never rung: no worker starts.
    QVERIFY(QTest::qWaitFor([] { return Custom()->GetController()->findChildren<PalvexSoapThread*>().isEmpty(); },
                            kWaitMs));
    Custom()->RequestCallHotline(kTeam, 1001, 1003);
    // The child list was empty just before the request, so a worker found here could have come
    // from nothing else.
    QVERIFY(Custom()->GetController()->findChildren<PalvexSoapThread*>().isEmpty());
    Custom()->StopCallMonitor();
}

void CustomDataTest::lastGoodDirectoryStaysAfterAnOversizedAnswer()
{
    Custom()->LoadUserDirectory();
    QVERIFY(QTest::qWaitFor([] { return !Custom()->GetUserInfo(kTeam, 1002).id.isEmpty(); }, kWaitMs));
    // The first worker has to be gone, because a load asked for while another runs starts no
    // worker and the limit below would go untested.
    QVERIFY(NoWorkers(Custom()->GetController()));
    DirectoryFixture::ClearLog();
    qputenv("NORVANE_DIRECTORY_MAX_ANSWER", "1024"); // below the demo directory's answer
    Custom()->LoadUserDirectory();
    // The outcome is kept in a variable so that the limit is removed before a failing check can
    // return from the test.
    const bool ended = NoWorkers(Custom()->GetController());
    qunsetenv("NORVANE_DIRECTORY_MAX_ANSWER");
    QVERIFY(ended);
    QVERIFY2(DirectoryFixture::LogText().contains(QLatin1String("[ERROR]answer over 1024 bytes refused")),
             qPrintable(DirectoryFixture::LogText()));
    // A refused answer must not clear what the load before it brought: extension 4102 is still
    // there.
    QCOMPARE(Custom()->GetUserInfo(kTeam, 1002).extension, QStringLiteral("4102"));
    Custom()->StopCallMonitor();
}

// A directory service that never answers: a second load waits for the first, and the end of the
// controller cuts the transfer off instead of waiting out its time-outs.
void CustomDataTest::oneLoadAtATimeAndTheEndCutsItOff()
{
    TlsStandIn server;
    QVERIFY2(server.Start({QStringLiteral("-tls1_2")}), qPrintable(server.Error()));
    Fixture().PointDirectoryAt(QStringLiteral("127.0.0.1"), CustomerDirectoryPath(), QStringLiteral("https"),
                               server.Port());
    DirectoryFixture::ClearLog();
    // A controller of its own, since the test deletes it and the shared one has to live on.
    auto* controller = new CustomData_Palvex;
    controller->LoadUserDirectory();
    // Once the request has arrived the first transfer is surely under way, so the second load
    // meets a busy worker and the delete interrupts a real wait.
    QVERIFY(server.WaitForRequest(kWaitMs));
    controller->LoadUserDirectory();
    QCOMPARE(controller->findChildren<PalvexSoapThread*>().size(), 1);
    delete controller;
    // Put back before the checks, as a failing one returns from the function.
    Fixture().PointDirectoryAtService();
    // Read straight after the delete, without running the event loop: the cancelled transfer must
    // be in the log by the time the destructor returns.
    const QString log = DirectoryFixture::LogText();
    QVERIFY2(log.contains(QLatin1String("[ERROR]cancelled")), qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String("still runs")), qPrintable(log));
}
