/*
 * Drives the analytics client against a loopback service and checks the bodies, headers and order
 * of the posts it receives. The one-time setup starts the service and stores its address and a
 * client id in the settings before a client exists. Each test then makes its own client, queues
 * hits, moves the fake clock and calls sendNow, or lets the send timer fire. Replies arrive
 * through the event loop, so results are awaited with the QTRY macros before the recorded posts
 * are read.
 */
#include "TestRegistry.h"

#include "LoopbackService.h"
#include "app/GAnalytics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace {
const QString kClientId = QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}");
} // namespace

class TestAnalytics : public QObject
{
    Q_OBJECT

    LoopbackService service_;
    int status_ = 200;
    // Milliseconds, read by each client through its clock. The value carries over from test to
    // test, so expectations rest on differences, not on the absolute time.
    qint64 now_ = 1000000;

    // A client posting to the service, on a clock the test moves.
    std::unique_ptr<GAnalytics> MakeClient()
    {
        auto client = std::make_unique<GAnalytics>(QStringLiteral("UA-TEST-1"));
        client->setClock([this] { return now_; });
        client->setLanguage(QStringLiteral("ko-kr"));
        return client;
    }

    // Takes a fresh snapshot on each call, in the order the service recorded the requests, so it
    // can be polled until the expected count is reached.
    QList<RecordedRequest> Posts() const
    {
        QList<RecordedRequest> posts;
        const auto requests = service_.requests();
        for (const RecordedRequest& r : requests) {
            if (r.path == "/collect")
                posts << r;
        }
        return posts;
    }

    static QByteArray Resolution()
    {
        const QSize size = QGuiApplication::primaryScreen()->size();
        return QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
    }

private slots:
    void initTestCase()
    {
        service_.route(ServiceRole::Edge, "POST", QStringLiteral("/collect"),
                       [this](const RecordedRequest&, const QStringList&, ServiceReply& reply) {
                           // Read when a request arrives, so a test can switch between failure and
                           // success without a new route.
                           reply.status = status_;
                           reply.contentType = "image/gif";
                       });
        QVERIFY(service_.start());
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // Extends the default configuration, keeping its other authorities, and has to be in place
        // before the first connection is made.
        ssl.addCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
        QSslConfiguration::setDefaultConfiguration(ssl);
        QSettings settings;
        settings.setValue(QStringLiteral("GAnalytics-endpoint"),
                          service_.url(ServiceRole::Edge, QString()).toString(QUrl::StripTrailingSlash));
        settings.setValue(QStringLiteral("GAnalytics-cid"), kClientId);
        // A user id left in the settings would add a uid field and break the byte-exact bodies.
        settings.remove(QStringLiteral("GAnalytics-uid"));
        QCoreApplication::setApplicationVersion(QStringLiteral("3.6.3.6"));
    }

    void init()
    {
        service_.clearRequests();
        status_ = 200;
    }

    void cleanupTestCase() { service_.stop(); }

    void screenViewAndEventBodiesByteExact()
    {
        auto client = MakeClient();
        client->sendScreenView(QStringLiteral("Group_Conversations"), {{QStringLiteral("cd1"), quint64(10)}});
        now_ += 250;
        client->sendEvent(QStringLiteral("03_Conversations"), QStringLiteral("0301_Storage"),
                          QStringLiteral("030101_SharedFiles & more"), QVariant(),
                          {{QStringLiteral("cm2"), 5}, {QStringLiteral("cd1"), QStringLiteral("é")}});
        now_ += 1000;
        client->sendNow();
        QTRY_COMPARE(Posts().size(), 2);
        // The service records a post before the client has handled its reply, so the count alone
        // does not show that sending is over.
        QTRY_VERIFY(!client->isSending());
        const QByteArray common = "v=1&tid=UA-TEST-1&cid=%7B0f8fad5b-d9cb-469f-a165-70867728950e%7D";
        const QByteArray place = "&ul=ko-kr&vp=&sr=" + Resolution();
        const auto posts = Posts();
        // qt is the time a hit waited in the queue: the first was queued 250 ms before the second
        // and sent 1000 ms after it, giving 1250 and 1000. The second body also shows cd1 ahead of
        // cm2 although it was passed after it, values percent-encoded as UTF-8, and no field for
        // the null value.
        QCOMPARE(posts.at(0).body,
                 common + "&t=screenview" + place + "&cd=Group_Conversations&an=PALVEX&av=3.6.3.6&cd1=10&qt=1250");
        QCOMPARE(posts.at(1).body, common + "&t=event" + place +
                                       "&an=PALVEX&av=3.6.3.6&ec=03_Conversations&ea=0301_Storage"
                                       "&el=030101_SharedFiles%20%26%20more&cd1=%C3%A9&cm2=5&qt=1000");
        QCOMPARE(posts.at(0).headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QVERIFY(posts.at(0).headers.value("user-agent").startsWith("PALVEX/3.6.3.6 ("));
    }

    void userIdSessionAndException()
    {
        QSettings().setValue(QStringLiteral("GAnalytics-uid"), QStringLiteral("abc"));
        auto client = MakeClient();
        // Removed before any hit is queued, yet the bodies must still carry uid=abc: the client
        // has to take the id while it is being made. Removing it here also keeps it from later
        // tests even if a check below fails.
        QSettings().remove(QStringLiteral("GAnalytics-uid"));
        client->startSession();
        client->sendException(QStringLiteral("boom"), true);
        client->endSession();
        client->sendNow();
        QTRY_COMPARE(Posts().size(), 3);
        const auto posts = Posts();
        QVERIFY(posts.at(0).body.contains("&uid=abc&t=event&"));
        QVERIFY(posts.at(0).body.endsWith("&sc=start&qt=0"));
        QVERIFY(posts.at(1).body.contains("&t=exception&") && posts.at(1).body.endsWith("&exd=boom&exf=1&qt=0"));
        QVERIFY(posts.at(2).body.endsWith("&sc=end&qt=0"));
    }

    void connectionHeaderFollowsTheQueue()
    {
        auto client = MakeClient();
        for (int i = 0; i < 3; ++i)
            client->sendEvent(QStringLiteral("c%1").arg(i));
        client->sendNow();
        QTRY_COMPARE(Posts().size(), 3);
        const auto posts = Posts();
        // A post with more hits queued behind it keeps the connection open; the last one, c2,
        // closes it.
        QCOMPARE(posts.at(0).headers.value("connection"), QByteArray("keep-alive"));
        QCOMPARE(posts.at(1).headers.value("connection"), QByteArray("keep-alive"));
        QCOMPARE(posts.at(2).headers.value("connection"), QByteArray("close"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(posts.at(i).body.contains("&ec=c" + QByteArray::number(i) + "&"));
    }

    void failedHitStaysFirstUntilNextTry()
    {
        auto client = MakeClient();
        QSignalSpy sending(client.get(), &GAnalytics::isSendingChanged);
        status_ = 500;
        client->sendEvent(QStringLiteral("first"));
        client->sendEvent(QStringLiteral("second"));
        client->sendNow();
        QTRY_COMPARE(sending.count(), 2); // on, then off after the failure
        // The failure ends the run, so the second hit is not tried.
        QCOMPARE(Posts().size(), 1);
        status_ = 200;
        client->sendNow();
        // Three in all: the failed post stays recorded at index 0, followed by the retry of the
        // first hit and then the second.
        QTRY_COMPARE(Posts().size(), 3);
        const auto posts = Posts();
        QVERIFY(posts.at(1).body.contains("&ec=first&"));
        QVERIFY(posts.at(2).body.contains("&ec=second&"));
    }

    void hitsOlderThanFourHoursAreDropped()
    {
        auto client = MakeClient();
        client->sendEvent(QStringLiteral("stale"));
        now_ += 1;
        client->sendEvent(QStringLiteral("fresh"));
        // The stale hit is now 14400001 ms old, one past the limit, and is dropped. The fresh one
        // is exactly 14400000 ms old and still goes out, so the limit itself is allowed.
        now_ += GAnalytics::kMaxHitAgeMs;
        client->sendNow();
        QTRY_COMPARE(Posts().size(), 1);
        QTRY_VERIFY(!client->isSending());
        QVERIFY(Posts().at(0).body.endsWith("&ec=fresh&qt=14400000"));
    }

    void timerSendsWithoutBeingAsked()
    {
        auto client = MakeClient();
        // The fake clock stands still and sendNow is not called, so only the interval timer can
        // cause the post.
        client->setSendInterval(20);
        client->sendEvent(QStringLiteral("ticked"));
        QTRY_COMPARE(Posts().size(), 1);
    }
};

NORVANE_REGISTER_TEST(TestAnalytics);
#include "tst_analytics.moc"
