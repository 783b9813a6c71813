/*
 * Exercises get_events, the call that blocks until the service has events, its wait ends or the
 * library gives up. Before each test the fixture is reset, the service's hold time is cut to 100
 * ms and the demo member signs in, so a poll with nothing queued ends quickly. Tests then queue
 * events, set a fault or change the library's statics, and read the outcome from the return value
 * and the result record. The cleanup releases whatever the service still holds.
 */
#include "SessionFixture.h"
#include "SessionTests.h"

#include "routes/ServiceEvents.h"

#include <QJsonArray>
#include <QTimer>
#include <QtTest>

namespace {

const QJsonObject kChatMessage{{"type", "chat.message"}, {"chat", QJsonObject{{"room", 700}, {"msg", 9004}}}};

class EventPollTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(fixture_.start()); }
    void init();
    void cleanup();

    void heldPollAnswersWhenAnEventIsQueued();
    void queuedEventsComeInOrder();
    void serverWaitEndsWithNoEvents();
    void noContentIsAnEmptySuccess();
    void pollThatTimesOut();
    void pollWithoutToken();
    void pollWithoutEventServer();
    void refusals_data();
    void refusals();
    void request_data();
    void request();

private:
    SessionFixture fixture_;
    Norvaneapi api_;
};

// The order matters: the reset signs out, so the sign-in has to follow it, and the requests are
// cleared last so that tests can count polls from zero.
void EventPollTest::init()
{
    fixture_.reset();
    fixture_.setConfig(QStringLiteral("event"), {{"hold_ms", 100}});
    QVERIFY(fixture_.signIn(api_));
    fixture_.service().clearRequests();
}

// A poll still held by the service must not hold up the next test.
void EventPollTest::cleanup()
{
    // Two kinds of waiting have to end: polls the event route keeps open, and requests held by a
    // fault, as in pollThatTimesOut.
    ReleaseServiceEventPolls(fixture_.service());
    fixture_.service().releaseHeld();
}

void EventPollTest::heldPollAnswersWhenAnEventIsQueued()
{
    // The service would hold for a minute and the poll gives up after 5 s, so only the queued
    // event can end it in time.
    fixture_.setConfig(QStringLiteral("event"), {{"hold_ms", 60000}});
    Norvaneapi::eventWaitTimeout_ = 5;
    QTimer queueOnArrival;
    // get_events blocks this thread, and the timer belongs to the same thread, so the test works
    // only because the poll runs an event loop while it waits. Queuing waits until the request has
    // been recorded; an event queued earlier would be answered at once and prove nothing about a
    // held poll.
    connect(&queueOnArrival, &QTimer::timeout, this, [&] {
        if (fixture_.requests(ServiceRole::Event, "GET").isEmpty())
            return;
        // The timer repeats every 5 ms; left running, it could queue a second event, and exactly
        // one is expected.
        queueOnArrival.stop();
        QueueServiceEvent(fixture_.service(), SessionFixture::DemoUser, kChatMessage);
    });
    queueOnArrival.start(5);

    get_events_Ret ret;
    QVERIFY(api_.get_events(get_events_Arg(), ret));
    QCOMPARE(ret.code, 0);
    QCOMPARE(ret.events.size(), 1);
    QCOMPARE(ret.events[0]->type, 1);
    QCOMPARE(static_cast<const get_events_Ret::Event_Chat*>(ret.events[0])->msg, quint64(9004));
}

// Four events go in and two come out: the one of type "bad" has no group and name and is dropped,
// and the last belongs to member 1002. The rest keep their order, giving codes 1 and 26.
void EventPollTest::queuedEventsComeInOrder()
{
    QueueServiceEvent(fixture_.service(), SessionFixture::DemoUser, kChatMessage);
    QueueServiceEvent(fixture_.service(), SessionFixture::DemoUser, {{"type", "bad"}});
    QueueServiceEvent(fixture_.service(), SessionFixture::DemoUser, {{"type", "user.block"}});
    QueueServiceEvent(fixture_.service(), 1002, {{"type", "feed.like"}}); // another member's
    get_events_Ret ret;
    QVERIFY(api_.get_events(get_events_Arg(), ret));
    QCOMPARE(ret.events.size(), 2);
    QCOMPARE(ret.events[0]->type, 1);
    QCOMPARE(ret.events[1]->type, 26);
}

// Nothing is queued, so the service ends the poll after the 100 ms set in init(); that counts as a
// success with an empty list.
void EventPollTest::serverWaitEndsWithNoEvents()
{
    get_events_Ret ret;
    QVERIFY(api_.get_events(get_events_Arg(), ret));
    QCOMPARE(ret.code, 0);
    QVERIFY(ret.events.isEmpty());
}

void EventPollTest::noContentIsAnEmptySuccess()
{
    ServiceFault noContent;
    noContent.status = 204;
    fixture_.service().setFault(ServiceRole::Event, "GET", QStringLiteral("/v3/events"), noContent);
    get_events_Ret ret;
    QVERIFY(api_.get_events(get_events_Arg(), ret));
    QCOMPARE(ret.code, 0);
    QVERIFY(ret.events.isEmpty());
}

void EventPollTest::pollThatTimesOut()
{
    EnableLibraryLog();
    ServiceFault hold;
    hold.hold = true;
    fixture_.service().setFault(ServiceRole::Event, "GET", QStringLiteral("/v3/events"), hold);
    // The library waits one second at most, while the fault holds the request without an answer.
    Norvaneapi::eventWaitTimeout_ = 1;
    get_events_Ret ret;
    QVERIFY(!api_.get_events(get_events_Arg(), ret));
    // A caller recognises the timeout by code 11; timedOut stays false in this case.
    QCOMPARE(ret.code, 11);
    QVERIFY(!ret.timedOut);
    QVERIFY(ret.events.isEmpty());
    QVERIFY(ReadLibraryLog().contains("Norvaneapi::get_events : api timeout error (reply:"));
    QVERIFY(ReadLibraryLog().contains(") -> (neterr:0, httperr:11)"));
    QCOMPARE(fixture_.requests(ServiceRole::Event, "GET").size(), 1); // never sent again
}

void EventPollTest::pollWithoutToken()
{
    Norvaneapi::SetAccessToken(QString());
    get_events_Ret ret;
    QVERIFY(!api_.get_events(get_events_Arg(), ret));
    // Without a token the poll fails before sending and does write a code, unlike a poll without
    // an event server.
    QCOMPARE(ret.code, 4);
    QVERIFY(fixture_.service().requests().isEmpty());
}

void EventPollTest::pollWithoutEventServer()
{
    server_info none;
    none.scheme = 0;
    Norvaneapi::SetServerInfo(server_info(), server_info(), none, server_info());
    get_events_Ret ret;
    // A marker value: with no event server the call returns before it touches the record, so 77
    // has to survive.
    ret.code = 77;
    QVERIFY(!api_.get_events(get_events_Arg(), ret));
    QCOMPARE(ret.code, 77);
    QVERIFY(fixture_.service().requests().isEmpty());
}

void EventPollTest::refusals_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    // Status 0 means no fault: the service itself refuses a token it did not issue.
    QTest::newRow("refused token") << 0 << QByteArray() << 401;
    // An error key outweighs the 200 around it. The code becomes 401 and the event in the same
    // body must not be delivered.
    QTest::newRow("error key with 200") << 200
                                        << QByteArray(R"({"error":"invalid_token","events":[{"type":"chat.read"}]})")
                                        << 401;
    QTest::newRow("server error") << 500 << QByteArray("{}") << 500;
}

void EventPollTest::refusals()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    if (status == 0) {
        Norvaneapi::SetAccessToken(QStringLiteral("not-issued"));
    } else {
        ServiceFault canned;
        canned.status = status;
        canned.body = body;
        fixture_.service().setFault(ServiceRole::Event, "GET", QStringLiteral("/v3/events"), canned);
    }
    get_events_Ret ret;
    QVERIFY(!api_.get_events(get_events_Arg(), ret));
    QCOMPARE(ret.code, code);
    QVERIFY(ret.events.isEmpty());
}

void EventPollTest::request_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QByteArray>("query");
    QTest::newRow("no address") << QString() << QByteArray();
    QTest::newRow("IPv4") << QStringLiteral("10.0.0.7") << QByteArray("ip=10.0.0.7");
    // Colons become %3A, and the percent sign before the zone becomes %25; sent bare, it would
    // read as the start of an escape.
    QTest::newRow("IPv6 with zone") << QStringLiteral("fe80::1%eth0") << QByteArray("ip=fe80%3A%3A1%25eth0");
}

void EventPollTest::request()
{
    QFETCH(QString, ip);
    QFETCH(QByteArray, query);
    get_events_Arg arg;
    arg.ip = ip;
    get_events_Ret ret;
    QVERIFY(api_.get_events(arg, ret));
    const QList<RecordedRequest> polls = fixture_.requests(ServiceRole::Event, "GET");
    QCOMPARE(polls.size(), 1);
    QCOMPARE(polls[0].path, QByteArray("/v3/events"));
    QCOMPARE(polls[0].query, query);
    QCOMPARE(polls[0].headers.value("authorization"), "Bearer " + Norvaneapi::GetAccessToken().toUtf8());
    QVERIFY(polls[0].headers.value("user-agent").startsWith("Norvane/3.6.3.6 ("));
    QVERIFY(!polls[0].headers.contains("content-type"));
    QVERIFY(polls[0].body.isEmpty());
}

} // namespace

QObject* NewEventPollTest()
{
    return new EventPollTest;
}

#include "tst_eventpoll.moc"
