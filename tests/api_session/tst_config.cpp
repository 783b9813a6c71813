/*
 * Runs the library's configuration, state report and news calls against the loopback service and
 * checks what was sent, what the callback saw and what the library kept. A test first gets a
 * token, by a real sign-in or by setting one directly, then makes the call with a CallProbe and
 * waits until the probe has counted one callback. Where the service would not give the wanted
 * reply, a fault supplies a fixed status and body. The event timing lives in statics of the
 * library, so the tests depend on the reset that runs before each of them.
 */
#include "SessionFixture.h"
#include "SessionTests.h"

#include <QtTest>

namespace {

// Only status and body are set; the other fields of the fault keep their defaults, so the reply is
// neither held nor dropped by this helper.
ServiceFault cannedReply(int status, const QByteArray& body)
{
    ServiceFault fault;
    fault.status = status;
    fault.body = body;
    return fault;
}

class ConfigTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(fixture_.start()); }
    // Without this, the timing stored by one row of eventTiming would be the starting value of the
    // next, and the rows that expect 1 and 40 to be kept would fail.
    void init() { fixture_.reset(); }

    void configurationNeedsAToken();
    void edgeConfiguration();
    void eventTiming_data();
    void eventTiming();
    void failedEventConfigurationKeepsTheTiming();
    void stateReport_data();
    void stateReport();
    void deleteEventsAcceptsOnlyNoContent();
    void news();

private:
    SessionFixture fixture_;
};

// Refusal shows in the return value alone, so no callback is passed. The empty request list proves
// that the token is tested before anything goes out.
void ConfigTest::configurationNeedsAToken()
{
    Norvaneapi api;
    QVERIFY(!api.get_config_edge(get_config_edge_Arg(), nullptr, nullptr));
    QVERIFY(!api.get_config_event(get_config_event_Arg(), nullptr, nullptr));
    QVERIFY(!api.put_events(put_events_Arg(), nullptr, nullptr));
    QVERIFY(!api.delete_events(delete_events_Arg(), nullptr, nullptr));
    QVERIFY(!api.get_news(get_news_Arg(), nullptr, nullptr));
    QVERIFY(fixture_.service().requests().isEmpty());
}

void ConfigTest::edgeConfiguration()
{
    Norvaneapi api;
    QVERIFY(fixture_.signIn(api));
    fixture_.setConfig(QStringLiteral("edge"), {{"version", "v3.2"}, {"room_max_usercount", 50}});
    // Drops the requests of the sign-in, so that first() below is the configuration request.
    fixture_.service().clearRequests();
    get_config_edge_Ret seen;
    CallProbe<get_config_edge_Ret> probe([&](const get_config_edge_Ret& r) {
        seen.version = r.version;
        seen.room_max_usercount = r.room_max_usercount;
        seen.room_name_usercount = r.room_name_usercount;
    });
    QVERIFY(api.get_config_edge(get_config_edge_Arg(), probe.context(), probe.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(probe.code, 0);
    QCOMPARE(seen.version, QStringLiteral("v3.2"));
    QCOMPARE(seen.room_max_usercount, 50);
    // The configuration set above does not name this value, so 4 is what a reader gets when the
    // test leaves it alone.
    QCOMPARE(seen.room_name_usercount, 4);
    const RecordedRequest request = fixture_.service().requests().first();
    QCOMPARE(request.role, ServiceRole::Edge);
    QCOMPARE(request.path, QByteArray("/"));
    // A token is held at this point, yet this call must not send it.
    QVERIFY(!request.headers.contains("authorization"));
}

void ConfigTest::eventTiming_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("idle");
    QTest::addColumn<int>("wait");
    // The stored wait is the service's value plus 10, so 50 becomes 60 and the library outwaits
    // the service. A wait of 0 or a missing one leaves the 40 from the reset.
    QTest::newRow("both set") << QByteArray(R"({"lp_idle_time":3,"lp_wait_timeout":50})") << 3 << 60;
    QTest::newRow("zero wait keeps") << QByteArray(R"({"lp_idle_time":2,"lp_wait_timeout":0})") << 2 << 40;
    QTest::newRow("missing keeps") << QByteArray(R"({"version":"v3"})") << 1 << 40;
    QTest::newRow("idle as text reads 0") << QByteArray(R"({"lp_idle_time":"3","lp_wait_timeout":20})") << 1 << 30;
    // The margin of 10 has to be added without overflowing 32 bits before the upper bound of 86400
    // applies. In the next row -100 gives -90, which the lower bound raises to 1.
    QTest::newRow("huge wait is clamped") << QByteArray(R"({"lp_wait_timeout":2147483647})") << 1 << 86400;
    QTest::newRow("negative wait is clamped") << QByteArray(R"({"lp_wait_timeout":-100})") << 1 << 1;
}

void ConfigTest::eventTiming()
{
    QFETCH(QByteArray, body);
    QFETCH(int, idle);
    QFETCH(int, wait);
    Norvaneapi::SetAccessToken(QStringLiteral("any")); // tested, though not sent
    fixture_.service().setFault(ServiceRole::Event, "GET", QStringLiteral("/"), cannedReply(200, body));
    Norvaneapi api;
    CallProbe<get_config_event_Ret> probe;
    QVERIFY(api.get_config_event(get_config_event_Arg(), probe.context(), probe.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(probe.code, 0);
    QCOMPARE(Norvaneapi::eventIdleTime_.load(), idle);
    QCOMPARE(Norvaneapi::GetEventIdleTime(), idle);
    QCOMPARE(Norvaneapi::eventWaitTimeout_.load(), wait);
    QVERIFY(!fixture_.service().requests().first().headers.contains("authorization"));
}

void ConfigTest::failedEventConfigurationKeepsTheTiming()
{
    Norvaneapi::SetAccessToken(QStringLiteral("any"));
    // The body holds usable timing on purpose: if the library read it despite the 503, the values
    // would become 9 and 19 instead of staying 1 and 40.
    fixture_.service().setFault(ServiceRole::Event, "GET", QStringLiteral("/"),
                                cannedReply(503, R"({"lp_idle_time":9,"lp_wait_timeout":9})"));
    Norvaneapi api;
    CallProbe<get_config_event_Ret> probe;
    QVERIFY(api.get_config_event(get_config_event_Arg(), probe.context(), probe.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(probe.code, 503);
    QCOMPARE(Norvaneapi::eventIdleTime_.load(), 1);
    QCOMPARE(Norvaneapi::eventWaitTimeout_.load(), 40);
}

void ConfigTest::stateReport_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("answered");
    // Status 0 means that no fault is set and the service's own route answers; the other rows
    // replace that answer.
    QTest::newRow("service confirms 1") << 1 << 0 << QByteArray() << 0 << 1;
    QTest::newRow("service confirms 0") << 0 << 0 << QByteArray() << 0 << 0;
    QTest::newRow("202 succeeds") << 1 << 202 << QByteArray(R"({"state":1})") << 0 << 1;
    // A JSON true is not converted to a number here, so the call succeeds but the state reads 0.
    QTest::newRow("state true is not 1") << 1 << 200 << QByteArray(R"({"state":true})") << 0 << 0;
    // 300 lies outside the success range: the status becomes the code, and the state in the body
    // is not taken over.
    QTest::newRow("300 fails") << 1 << 300 << QByteArray(R"({"state":1})") << 300 << 0;
}

void ConfigTest::stateReport()
{
    QFETCH(int, state);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(int, answered);
    Norvaneapi api;
    QVERIFY(fixture_.signIn(api));
    fixture_.service().clearRequests();
    // The path is a pattern, so one fault covers the report of either state.
    if (status != 0)
        fixture_.service().setFault(ServiceRole::Event, "PUT", QStringLiteral("/v3/events/.*"),
                                    cannedReply(status, body));
    EnableLibraryLog();
    put_events_Arg arg;
    arg.state = state;
    arg.flag = true;
    // Starts at a value no row expects, so a callback that did not run cannot pass for an answered
    // 0.
    int seen = -1;
    bool flag = false;
    CallProbe<put_events_Ret> probe([&](const put_events_Ret& r) {
        seen = r.state;
        flag = r.arg.flag;
    });
    QVERIFY(api.put_events(arg, probe.context(), probe.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(probe.code, code);
    QCOMPARE(seen, answered);
    QVERIFY(flag); // not sent, handed back
    const RecordedRequest request = fixture_.service().requests().first();
    QCOMPARE(request.path, "/v3/events/" + QByteArray::number(state));
    QVERIFY(request.body.isEmpty());
    QVERIFY(request.headers.contains("authorization"));
    QVERIFY(ReadLibraryLog().contains("Norvaneapi::put_events : request (reply:"));
    QVERIFY(ReadLibraryLog().contains(") (state:" + QByteArray::number(state) + ")"));
}

// The service's own reply gives code 0. A plain 200, which put_events accepts, has to come back
// here as a failure with 200 as its code.
void ConfigTest::deleteEventsAcceptsOnlyNoContent()
{
    Norvaneapi api;
    QVERIFY(fixture_.signIn(api));
    CallProbe<delete_events_Ret> deleted;
    QVERIFY(api.delete_events(delete_events_Arg(), deleted.context(), deleted.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(deleted.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(deleted.code, 0);
    QCOMPARE(fixture_.requests(ServiceRole::Event, "DELETE").first().path, QByteArray("/v3/events"));

    fixture_.service().setFault(ServiceRole::Event, "DELETE", QStringLiteral("/v3/events"), cannedReply(200, "{}"));
    CallProbe<delete_events_Ret> ok200;
    QVERIFY(api.delete_events(delete_events_Arg(), ok200.context(), ok200.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(ok200.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(ok200.code, 200);
}

void ConfigTest::news()
{
    Norvaneapi api;
    QVERIFY(fixture_.signIn(api));
    // Covers three readings of a counter: a number, a number written as text ("7" gives 7) and a
    // missing key, informwatch, which gives 0.
    fixture_.setState(QStringLiteral("news"), QJsonObject{{"newsgroup", 2}, {"chat", "7"}, {"informfeed", 1}});
    get_news_Arg arg;
    arg.selector = 12;
    QVector<quint32> counters;
    CallProbe<get_news_Ret> probe([&](const get_news_Ret& r) {
        counters = {r.newsgroup, r.chat, r.informfeed, r.informwatch};
    });
    QVERIFY(api.get_news(arg, probe.context(), probe.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(probe.code, 0);
    QCOMPARE(counters, (QVector<quint32>{2, 7, 1, 0}));
    const RecordedRequest request = fixture_.requests(ServiceRole::Edge, "GET").last();
    QCOMPARE(request.path, QByteArray("/v3/news/12"));
}

} // namespace

// The object has no parent, so whoever calls this owns it.
QObject* NewConfigTest()
{
    return new ConfigTest;
}

#include "tst_config.moc"
