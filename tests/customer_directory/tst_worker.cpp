/*
 * Runs single PalvexSoapThread workers against the loopback service and checks what they signal,
 * request and log. Worker() wires a worker's signals to a Reports object; a test then sets the
 * mode and the members, starts the worker and waits in Deleted() until it has removed itself.
 * Signals and deletion both need this thread's event loop, which the waits keep running. By the
 * time the worker is gone its reports are expected to be in.
 */
#include "DirectoryFixture.h"
#include "DirectoryTests.h"

#include "custom/PalvexSoapThread.h"

#include <QPointer>
#include <QUrlQuery>
#include <QtTest>

namespace {

constexpr int kWaitMs = 20000;

// What one worker reported, collected on the GUI thread as the controller would.
struct Reports
{
    // Single look-ups collect here, one entry per signal, while rows holds the result of a full
    // load.
    QVector<custom_user_info> records;
    QVector<custom_user_info> rows;
    bool allDone = false;
    bool callDone = false;
    bool success = false;
    qulonglong team = 0;
    qulonglong user = 0;
};

// The owner is the worker's parent and also the context of the connections, so the handlers run on
// the owner's thread. They hold the reports by reference, which therefore have to outlive the
// worker.
PalvexSoapThread* Worker(QObject* owner, Reports& reports)
{
    auto* worker = new PalvexSoapThread(owner);
    QObject::connect(worker, &PalvexSoapThread::sig_GetUserAllComplete, owner, [&reports](QObject* thread) {
        // Fetched inside the handler, while the worker still exists; it deletes itself soon after,
        // and its rows go with it.
        reports.rows = static_cast<PalvexSoapThread*>(thread)->GetRows();
        reports.allDone = true;
    });
    QObject::connect(worker, &PalvexSoapThread::sig_GetUserInfoComplete, owner,
                     [&reports](custom_user_info record, QObject*) { reports.records << record; });
    QObject::connect(worker, &PalvexSoapThread::sig_CallPhoneComplete, owner,
                     [&reports](bool success, qulonglong team, qulonglong user, QObject*) {
                         reports.success = success;
                         reports.team = team;
                         reports.user = user;
                         reports.callDone = true;
                     });
    return worker;
}

bool Deleted(const QPointer<PalvexSoapThread>& worker)
{
    // QPointer turns null when the object is destroyed. The test never deletes a worker itself, so
    // a null here shows that the worker cleaned up on its own.
    return QTest::qWaitFor([&worker] { return worker.isNull(); }, kWaitMs);
}

} // namespace

void DirectoryWorkerTest::init()
{
    Fixture().PointDirectoryAtService();
    Fixture().Service().clearRequests();
    DirectoryFixture::ClearLog();
}

void DirectoryWorkerTest::loadAndLookUp()
{
    QObject owner;
    Reports all;
    QPointer<PalvexSoapThread> loader = Worker(&owner, all);
    loader->SetMode(st_user_all);
    loader->start();
    QVERIFY(QTest::qWaitFor([&all] { return all.allDone; }, kWaitMs));
    QCOMPARE(all.rows.size(), 6);
    // A full load knows no members, so the rows have ids but both indexes are 0; tying them to
    // members is left to the receiver.
    for (const custom_user_info& row : all.rows)
        QVERIFY(row.team_index == 0 && row.user_index == 0 && !row.id.isEmpty());
    QVERIFY(Deleted(loader));

    Reports one;
    QPointer<PalvexSoapThread> lookUp = Worker(&owner, one);
    lookUp->SetMode(st_user_info);
    // The indexes 10 and 77 are given here and must come back in the record, since rows read
    // without them carry 0.
    lookUp->SetCaller(10, 77, QStringLiteral("김하늘"), QString());
    lookUp->start();
    QVERIFY(Deleted(lookUp));
    QCOMPARE(one.records.size(), 1);
    QCOMPARE(one.records.first().id, QStringLiteral("김하늘"));
    QCOMPARE(one.records.first().team_index, quint64(10));
    QCOMPARE(one.records.first().user_index, quint64(77));
    // A look-up reports through its own signal and raises neither of the other two.
    QVERIFY(!one.callDone && !one.allDone);
}

void DirectoryWorkerTest::makeCall_data()
{
    // The mode travels as a plain int and is cast back to SoapThreadMode in the test.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("callerNumber");
    QTest::addColumn<QString>("calleeNumber");
    // Each empty number costs one directory look-up: two when both are empty, one when the
    // caller's is given, none when both are.
    QTest::addColumn<int>("lookUps");
    QTest::addColumn<QByteArray>("query"); // empty: no make-call request is sent
    QTest::addColumn<bool>("success");

    QTest::newRow("desk phone") << int(st_call_user) << "4101"
                                << "4102" << 0 << QByteArray("calling=4101&receive=4102") << true;
    QTest::newRow("dashes removed") << int(st_call_user) << "41-01"
                                    << "4-1-0-2" << 0 << QByteArray("calling=4101&receive=4102") << true;
    // The request is sent and the service turns it down, unlike the rows with an empty query,
    // where the failure is reported without asking the service.
    QTest::newRow("number unknown to the service") << int(st_call_user) << "4101"
                                                   << "9999" << 0 << QByteArray("calling=4101&receive=9999") << false;
    // Nothing is left once the dashes are removed, and an empty number must not be sent.
    QTest::newRow("only dashes") << int(st_call_user) << "4101"
                                 << "---" << 0 << QByteArray() << false;
    // Sent as it stands, this would add a second receive parameter. The call fails as a whole; the
    // number is not cut down to 4102.
    QTest::newRow("query in a number") << int(st_call_user) << "4101"
                                       << "4102&receive=4200" << 0 << QByteArray() << false;
    // In a query a bare + can be read as a space, and # would end the query, so they go out as %2B
    // and %23.
    QTest::newRow("plus and hash encoded")
        << int(st_call_user) << "4101"
        << "+82#4102" << 0 << QByteArray("calling=4101&receive=%2B82%234102") << false;
    // Both numbers looked up; the mobile call rings the callee's mobile from the caller's desk.
    QTest::newRow("mobile looked up") << int(st_call_mobile) << ""
                                      << "" << 2 << QByteArray("calling=4101&receive=01055501002") << true;
    QTest::newRow("desk looked up") << int(st_call_user) << "4101"
                                    << "" << 1 << QByteArray("calling=4101&receive=4102") << true;
}

void DirectoryWorkerTest::makeCall()
{
    QFETCH(int, mode);
    QFETCH(QString, callerNumber);
    QFETCH(QString, calleeNumber);
    QFETCH(int, lookUps);
    QFETCH(QByteArray, query);
    QFETCH(bool, success);

    QObject owner;
    Reports reports;
    QPointer<PalvexSoapThread> worker = Worker(&owner, reports);
    worker->SetMode(SoapThreadMode(mode));
    worker->SetCaller(10, 1001, QStringLiteral("demo"), callerNumber);
    worker->SetCallee(10, 1002, QStringLiteral("mina"), calleeNumber);
    worker->start();
    QVERIFY(Deleted(worker));

    // Reported in all rows, also where no request is made: whoever waits for the ring gets an
    // answer in the end.
    QVERIFY(reports.callDone);
    QCOMPARE(reports.success, success);
    QCOMPARE(reports.team, qulonglong(10));
    // The result names the callee, 1002, not the caller.
    QCOMPARE(reports.user, qulonglong(1002));
    QCOMPARE(reports.records.size(), lookUps);
    // Each looked-up record has to carry the index of its own member: demo 1001, mina 1002.
    for (const custom_user_info& record : reports.records)
        QVERIFY(record.user_index == (record.id == QLatin1String("demo") ? 1001u : 1002u));
    const QList<RecordedRequest> calls = Fixture().RequestsTo("makecall.asmx");
    if (query.isEmpty()) {
        QVERIFY(calls.isEmpty());
        // No request was made, so there is no result line in the log to look for either.
        return;
    }
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().path, QByteArray("/makecall.asmx/CallRun"));
    QCOMPARE(calls.first().query, query);
    // These texts follow the worker's log wording letter for letter and have to change together
    // with it.
    const QString format = mode == st_call_mobile ? QStringLiteral("st_call_mobile call api reasult [")
                                                  : QStringLiteral("st_call_user call api reasult [");
    QVERIFY(DirectoryFixture::LogText().contains(format));
}

void DirectoryWorkerTest::successMark_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("success");

    QTest::newRow("in a page") << QByteArray("<html><body><p>Call</p><b>OK</b></body></html>") << true;
    // The word alone is not enough; in the row that passes it stands between tags.
    QTest::newRow("bare OK") << QByteArray("OK") << false;
    // Tags are present here, so the letter case is what makes this one fail.
    QTest::newRow("lower case") << QByteArray("<string>ok</string>") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void DirectoryWorkerTest::successMark()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, success);

    // A base path per row keeps the replies apart: "lower case" is served under /marks/lower-case.
    const QString base = QStringLiteral("/marks/%1").arg(QTest::currentDataTag()).replace(' ', '-');
    Fixture().Service().route(ServiceRole::Auth, "GET", QRegularExpression::escape(base + "/makecall.asmx/CallRun"),
                              [reply](const RecordedRequest&, const QStringList&, ServiceReply& answer) {
                                  answer.contentType = "text/html";
                                  answer.body = reply;
                              });
    const QByteArray kept = qgetenv("NORVANE_MAKECALL_URL");
    // Holds the base alone. The worker appends /makecall.asmx/CallRun, which is why the route
    // above includes it.
    qputenv("NORVANE_MAKECALL_URL", Fixture().Service().url(ServiceRole::Auth, base).toString().toUtf8());
    QObject owner;
    Reports reports;
    QPointer<PalvexSoapThread> worker = Worker(&owner, reports);
    worker->SetMode(st_call_user);
    // Both numbers are given, so the worker goes straight to the call without asking the
    // directory.
    worker->SetCaller(10, 1001, QStringLiteral("demo"), QStringLiteral("4101"));
    worker->SetCallee(10, 1002, QStringLiteral("mina"), QStringLiteral("4102"));
    worker->start();
    // Kept in a variable so that the address is restored before a check can return, yet not before
    // the worker is done with it.
    const bool ended = Deleted(worker);
    qputenv("NORVANE_MAKECALL_URL", kept);
    QVERIFY(ended && reports.callDone);
    QCOMPARE(reports.success, success);
    // Proves that the verdict came from this row's reply and that a refused call is not tried
    // again.
    QCOMPARE(Fixture().RequestsTo(base.toUtf8()).size(), 1);
}
