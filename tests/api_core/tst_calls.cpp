#include "ApiCoreTests.h"
#include "TestApi.h"

#include "LoopbackService.h"
#include "TlsSessionBound.h"

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QSysInfo>
#include <QThread>
#include <QtTest>

#include <memory>
#include <utility>

namespace {

constexpr int Bound = 15000; // ms a test waits for a callback at most
// Longer than dropping a manager's connections takes, shorter than Qt's wait for a network thread
// that does not end.
constexpr int ClearBoundMs = 2500;

// What the callbacks of one call saw.
struct Seen
{
    int calls = 0;
    int code = -99;
    bool timedOut = false;
    int retry = 0;
    QString url;
    quint32 newsgroup = 0;
    quint64 msg = 0;

    template<class Ret>
    void take(const Ret* ret)
    {
        ++calls;
        code = ret->code;
        timedOut = ret->timedOut;
        retry = ret->arg.retry;
        url = ret->arg.url;
    }
    static void OnNews(void* context, get_news_Ret* ret)
    {
        auto* seen = static_cast<Seen*>(context);
        seen->take(ret);
        seen->newsgroup = ret->newsgroup;
    }
    static void OnMessage(void* context, post_message_Ret* ret)
    {
        auto* seen = static_cast<Seen*>(context);
        seen->take(ret);
        seen->msg = ret->msg;
    }
};

// Sets after how many new TLS connections a manager's cache goes, until the guard goes.
auto ConnectionsPerClear(int count)
{
    return qScopeGuard([saved = std::exchange(TlsSessionBound::connectionsPerClear, count)] {
        TlsSessionBound::connectionsPerClear = saved;
    });
}

void* NewsCallback()
{
    return reinterpret_cast<void*>(&Seen::OnNews);
}

get_news_Arg News(quint32 selector)
{
    get_news_Arg arg;
    arg.selector = selector;
    return arg;
}

// Warnings of Qt's devices, such as a read of a reply that was aborted and closed; the handler
// keeps them so that a test fails on them (and passes every message on).
QStringList g_deviceWarnings;
QtMessageHandler g_previousHandler = nullptr;

void KeepDeviceWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QIODevice::")))
        g_deviceWarnings << message;
    g_previousHandler(type, context, message);
}

class CallsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        EnableLibraryLog();
        QVERIFY(service_.start());
        service_.route(ServiceRole::Edge, "GET", "/v3/news/(\\d+)",
                       [](const RecordedRequest&, const QStringList& c, ServiceReply& reply) {
                           reply.body = QJsonDocument(QJsonObject{{"newsgroup", c[0].toInt()}, {"chat", 4}}).toJson();
                       });
        service_.route(ServiceRole::Edge, "POST", "/v3/rooms/(\\d+)/messages",
                       [](const RecordedRequest&, const QStringList&, ServiceReply& reply) {
                           reply.status = 201;
                           reply.body = R"({"msg":"77"})";
                       });
        trust_ = QSslCertificate::fromPath(LoopbackService::caFile());
        QVERIFY(!trust_.isEmpty());
        Norvaneapi::SetServicePort(service_.port());
        Norvaneapi::SetDispatcherInfo(api_version_3, LoopbackService::host(ServiceRole::Dispatcher));
        Norvaneapi::SetServerInfo(ServiceRoleInfo(ServiceRole::Auth), ServiceRoleInfo(ServiceRole::Edge),
                                  ServiceRoleInfo(ServiceRole::Event), ServiceRoleInfo(ServiceRole::File));
        Norvaneapi::SetMainWindow(&window_);
        g_previousHandler = qInstallMessageHandler(KeepDeviceWarnings);
    }

    void init()
    {
        Norvaneapi::SetExtraCaCertificates(trust_);
        Norvaneapi::SetAccessToken(QStringLiteral("tok-123"));
        Norvaneapi::SetTokenType(QStringLiteral("Bearer"));
        Norvaneapi::SetRequestTimeouts(Norvaneapi::DefaultRequestTimeoutMs, Norvaneapi::DefaultUploadTimeoutMs);
        window_.reasons.clear();
        api_ = std::make_unique<TestApi>();
    }

    void cleanup()
    {
        api_.reset();
        service_.clearFaults();
        service_.releaseHeld();
        service_.clearRequests();
        const QStringList warnings = std::exchange(g_deviceWarnings, {});
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(g_previousHandler);
        Norvaneapi::SetMainWindow(nullptr);
        Norvaneapi::SetAccessToken(QString());
        service_.stop();
    }

    void sendsTheHeadersAndDeliversTheRecord()
    {
        const Seen seen = readNews(12);
        QCOMPARE(seen.calls, 1);
        QCOMPARE(api_->GetRequestCount(), 0);
        QCOMPARE(seen.code, 0);
        QCOMPARE(seen.newsgroup, 12u);
        QCOMPARE(seen.retry, 1);
        QCOMPARE(seen.url, service_.url(ServiceRole::Edge, QStringLiteral("/v3/news/12")).toString());

        const QList<RecordedRequest> requests = service_.requests();
        QCOMPARE(requests.size(), 1);
        const RecordedRequest& req = requests[0];
        QCOMPARE(req.role, ServiceRole::Edge);
        QCOMPARE(req.method, QByteArray("GET"));
        QCOMPARE(req.path, QByteArray("/v3/news/12"));
        QCOMPARE(req.headers.values("user-agent"),
                 QList<QByteArray>{"Norvane/3.6.3.6 (X11; Linux " + QSysInfo::currentCpuArchitecture().toUtf8() + ")"});
        QCOMPARE(req.headers.values("authorization"), QList<QByteArray>{"Bearer tok-123"});
        QVERIFY(!req.headers.contains("content-type"));
    }

    void writesOneRequestLineWithoutSecrets()
    {
        const QByteArray before = ReadLibraryLog();
        QCOMPARE(readNews(1).calls, 1);
        const QByteArray added = ReadLibraryLog().mid(before.size());
        QVERIFY2(added.contains("Norvaneapi::read_news : request (reply:"), added.constData());
        QVERIFY(!added.contains("tok-123"));
    }

    // A time-out or a closed connection re-issues the read once; the second failure reaches the
    // callback and tells the main window.
    void networkFailureIsReissuedOnce_data()
    {
        QTest::addColumn<bool>("hold");
        QTest::addColumn<int>("code");
        QTest::newRow("time-out") << true << 11;
        QTest::newRow("remote close") << false << 7;
    }

    void networkFailureIsReissuedOnce()
    {
        QFETCH(bool, hold);
        QFETCH(int, code);
        Norvaneapi::SetRequestTimeouts(300, 600);
        failNews(hold, !hold);
        const Seen seen = readNews(5);
        QCOMPARE(seen.calls, 1);
        QCOMPARE(seen.code, code);
        QCOMPARE(seen.timedOut, hold);
        QCOMPARE(seen.retry, 2);
        QCOMPARE(service_.requests().size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(window_.reasons, QList<int>{nr_network_failed}, Bound);
    }

    void reissueThatSucceedsDeliversTheSecondRecord()
    {
        failNews(false, true, 0, 1);
        const Seen seen = readNews(9);
        QCOMPARE(seen.calls, 1);
        QCOMPARE(seen.code, 0);
        QCOMPARE(seen.retry, 2);
        QCOMPARE(seen.newsgroup, 9u);
        QCOMPARE(service_.requests().size(), 2);
        QVERIFY(window_.reasons.isEmpty());
    }

    void reissueThatCannotBeSentCallsBackWithTheFirstFailure()
    {
        Norvaneapi::SetRequestTimeouts(300, 600);
        failNews(true, false);
        Seen seen;
        QVERIFY(api_->read_news(News(3), &seen, NewsCallback()));
        Norvaneapi::SetAccessToken(QString()); // signed out while the request was on its way
        QTRY_COMPARE_WITH_TIMEOUT(seen.calls, 1, Bound);
        QCOMPARE(seen.code, 11);
        QCOMPARE(seen.retry, 1);
        QCOMPARE(service_.requests().size(), 1);
    }

    void refusedConnectionFailsAtOnce()
    {
        server_info closed = ServiceRoleInfo(ServiceRole::Edge);
        closed.host = QStringLiteral("127.0.0.9"); // nothing listens there
        Norvaneapi::SetServerInfo(ServiceRoleInfo(ServiceRole::Auth), closed, ServiceRoleInfo(ServiceRole::Event),
                                  ServiceRoleInfo(ServiceRole::File));
        const Seen seen = readNews(1);
        Norvaneapi::SetServerInfo(ServiceRoleInfo(ServiceRole::Auth), ServiceRoleInfo(ServiceRole::Edge),
                                  ServiceRoleInfo(ServiceRole::Event), ServiceRoleInfo(ServiceRole::File));
        QCOMPARE(seen.calls, 1);
        QCOMPARE(seen.code, 520);
        QCOMPARE(seen.retry, 1);
        QVERIFY(window_.reasons.isEmpty());
    }

    void statusFailureIsNotReissued()
    {
        failNews(false, false, 500);
        const Seen seen = readNews(1);
        QCOMPARE(seen.calls, 1);
        QCOMPARE(seen.code, 500);
        QCOMPARE(seen.newsgroup, 0u);
        QCOMPARE(service_.requests().size(), 1);
    }

    void creatingPostIsSentOnce()
    {
        ServiceFault fault;
        fault.close = true;
        service_.setFault(ServiceRole::Edge, "POST", "/v3/rooms/.*", fault);
        post_message_Arg arg;
        arg.room = 4;
        arg.content = QStringLiteral("hello");
        Seen seen;
        QVERIFY(api_->create_message(arg, &seen, reinterpret_cast<void*>(&Seen::OnMessage)));
        QTRY_COMPARE_WITH_TIMEOUT(seen.calls, 1, Bound);
        QCOMPARE(seen.code, 7);
        QCOMPARE(service_.requests().size(), 1);
        QCOMPARE(service_.requests()[0].body, QByteArray(R"({"content":"hello"})"));
        QCOMPARE(service_.requests()[0].headers.values("content-type"), QList<QByteArray>{"application/json"});
        QVERIFY(window_.reasons.isEmpty());

        service_.clearFaults();
        QVERIFY(api_->create_message(arg, &seen, reinterpret_cast<void*>(&Seen::OnMessage)));
        QTRY_COMPARE_WITH_TIMEOUT(seen.calls, 2, Bound);
        QCOMPARE(seen.code, 0);
        QCOMPARE(seen.msg, quint64(77));
    }

    void clearDropsPendingCallsSilently()
    {
        failNews(true, false);
        Seen seen;
        for (quint32 i = 1; i <= 3; ++i)
            QVERIFY(api_->read_news(News(i), &seen, NewsCallback()));
        QCOMPARE(api_->GetRequestCount(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(service_.requests().size(), 3, Bound);
        api_->Clear();
        QCOMPARE(api_->GetRequestCount(), 0);

        service_.clearFaults();
        service_.releaseHeld();
        QVERIFY(api_->read_news(News(8), &seen, NewsCallback()));
        QCOMPARE(api_->GetRequestCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(seen.calls, 1, Bound);
        QCOMPARE(seen.newsgroup, 8u);
    }

    // Qt's network thread hands a reply's authentication challenge (as the end of a TLS handshake)
    // to this thread and waits until it is taken; a Clear() meanwhile, as a log-out makes, waits for
    // that thread in turn. It must not wait for Qt's bound of five seconds.
    void clearWhileTheNetworkThreadWaitsForThisOne()
    {
        ServiceFault challenge;
        challenge.hold = true;
        challenge.status = 401;
        challenge.headers.insert("WWW-Authenticate", "Basic realm=\"service\"");
        service_.setFault(ServiceRole::Edge, "GET", "/v3/news/.*", challenge);
        Seen seen;
        QVERIFY(api_->read_news(News(1), &seen, NewsCallback()));
        QTRY_COMPARE_WITH_TIMEOUT(service_.requests().size(), 1, Bound);
        QCoreApplication::sendPostedEvents();
        service_.releaseHeld();
        // From here on this thread runs no event: the challenge's hand-over stays pending.
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        const QDeadlineTimer arrival(Bound);
        while (!dispatcher->hasPendingEvents() && !arrival.hasExpired())
            QThread::msleep(2);
        QVERIFY(dispatcher->hasPendingEvents());
        QElapsedTimer clearing;
        clearing.start();
        api_->Clear();
        QVERIFY2(clearing.elapsed() < ClearBoundMs, qPrintable(QString::number(clearing.elapsed())));
        QCoreApplication::processEvents();
        QCOMPARE(seen.calls, 0);
    }

    void destroyingDropsPendingCallsSilently()
    {
        failNews(true, false);
        Seen seen;
        QVERIFY(api_->read_news(News(1), &seen, NewsCallback()));
        QTRY_COMPARE_WITH_TIMEOUT(service_.requests().size(), 1, Bound);
        api_.reset();
        service_.releaseHeld();
        QCoreApplication::processEvents(); // the aborted replies are gone: nothing is left to call back
        QCOMPARE(seen.calls, 0);
    }

    void callWithoutCallbackRunsUntracked()
    {
        const QByteArray before = ReadLibraryLog();
        QVERIFY(api_->read_news(News(1), nullptr, nullptr));
        QCOMPARE(api_->GetRequestCount(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            ReadLibraryLog().mid(before.size()).contains("Norvaneapi::async_request_finished :  no reply (reply:"),
            Bound);
        QVERIFY(ReadLibraryLog().mid(before.size()).contains(") -> 0"));
    }

    void serviceWithoutTrustedCertificateIsRefused()
    {
        Norvaneapi::SetExtraCaCertificates({});
        api_ = std::make_unique<TestApi>(); // a fresh connection, no TLS session to reuse
        const Seen seen = readNews(1);
        QCOMPARE(seen.calls, 1);
        QCOMPARE(seen.code, 520);
        QVERIFY(service_.requests().isEmpty());
    }

    // After enough new TLS connections the manager's cached connections (and their TLS
    // context) go, but only while none of its requests is in flight.
    void cachedConnectionsGoOnceBoundReached_data()
    {
        QTest::addColumn<int>("perClear");
        QTest::addColumn<bool>("newConnection");
        QTest::newRow("bound reached") << 1 << true;
        QTest::newRow("bound not reached") << 1000 << false;
    }

    void cachedConnectionsGoOnceBoundReached()
    {
        QFETCH(int, perClear);
        QFETCH(bool, newConnection);
        const auto restore = ConnectionsPerClear(perClear);
        api_ = std::make_unique<TestApi>();
        QCOMPARE(readNews(1).code, 0);
        QCOMPARE(readNews(2).code, 0);
        const QList<RecordedRequest> seen = service_.requests();
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen.at(0).clientPort != seen.at(1).clientPort, newConnection);
    }

    void cachedConnectionsStayWhileARequestIsInFlight_data()
    {
        QTest::addColumn<bool>("tracked");
        QTest::newRow("with a callback") << true;
        QTest::newRow("without a callback") << false;
    }

    void cachedConnectionsStayWhileARequestIsInFlight()
    {
        QFETCH(bool, tracked);
        const auto restore = ConnectionsPerClear(1);
        failNews(true, false, 0, 1); // only the first read is held
        const QByteArray before = ReadLibraryLog();
        Seen held;
        QVERIFY(tracked ? api_->read_news(News(1), &held, NewsCallback()) : api_->read_news(News(1), nullptr, nullptr));
        QTRY_COMPARE_WITH_TIMEOUT(service_.requests().size(), 1, Bound);
        QCOMPARE(readNews(2).code, 0); // finishes while the first is in flight
        service_.releaseHeld();
        if (tracked) {
            QTRY_COMPARE_WITH_TIMEOUT(held.calls, 1, Bound);
            QCOMPARE(held.code, 0);
            QCOMPARE(held.newsgroup, 1u);
        } else {
            // Its end is only logged, with the reply's error: none.
            QTRY_VERIFY_WITH_TIMEOUT(ReadLibraryLog().mid(before.size()).contains("no reply (reply:"), Bound);
            QVERIFY(ReadLibraryLog().mid(before.size()).contains(") -> 0"));
        }
    }

private:
    // Sends read_news and waits for its callback; the result counts the callbacks.
    Seen readNews(quint32 selector)
    {
        Seen seen;
        if (api_->read_news(News(selector), &seen, NewsCallback()))
            (void)QTest::qWaitFor([&] { return seen.calls > 0; }, Bound); // the caller checks the count
        QCoreApplication::processEvents();                                // a second callback would come now
        return seen;
    }

    // Makes every read_news (or the first "times" of them) fail so.
    void failNews(bool hold, bool close, int status = 0, int times = -1)
    {
        ServiceFault fault;
        fault.hold = hold;
        fault.close = close;
        fault.status = status;
        fault.times = times;
        service_.setFault(ServiceRole::Edge, "GET", "/v3/news/.*", fault);
    }

    LoopbackService service_;
    QList<QSslCertificate> trust_;
    NoticeReceiver window_;
    std::unique_ptr<TestApi> api_;
};

} // namespace

QObject* NewCallsTest()
{
    return new CallsTest;
}

#include "tst_calls.moc"
