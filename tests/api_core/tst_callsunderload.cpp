#include "ApiCoreTests.h"
#include "TestApi.h"

#include "LoopbackService.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Reads and creating posts against a service that closes a connection as soon as it has been
// idle for a moment, as servers do with kept-alive connections: a request sent on such a
// connection just as it closes never reaches the service, and fails as if its reply had been
// lost. A read is simply sent again; a creating post is not, so it must never meet that close.
constexpr int Calls = 1000;
constexpr int InFlight = 4;
// Each caller waits this long, give or take, before its next call: about when the service
// closes an idle connection (it looks for a next request for 10 ms).
constexpr int PauseMs = 9;
constexpr int PauseJitterMs = 4;
constexpr int BoundMs = 120000;

class KeptAliveConnectionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RouteTestCalls(service_);
        UseLoopbackService(QStringLiteral("tok-load"));
        Norvaneapi::SetRequestTimeouts(Norvaneapi::DefaultRequestTimeoutMs, Norvaneapi::DefaultUploadTimeoutMs);
    }

    void cleanupTestCase()
    {
        Norvaneapi::SetAccessToken(QString());
        service_.stop();
    }

    // Reads share kept-alive connections; a creating post opens one of its own, which cannot be
    // one the service is about to close as idle.
    void creatingPostOpensItsOwnConnection()
    {
        QVERIFY(startService(LoopbackService::DefaultKeepAliveSeconds));
        TestApi api;
        for (int i = 1; i <= 6; ++i) {
            int code = -1;
            auto keep = [&code](const auto* ret) { code = ret->code; };
            if (i % 3 == 0) {
                post_message_Arg arg;
                arg.room = quint64(i);
                QVERIFY(api.create_message(arg, &keep, Callback<post_message_Ret>(keep)));
            } else {
                get_news_Arg arg;
                arg.selector = quint32(i);
                QVERIFY(api.read_news(arg, &keep, Callback<get_news_Ret>(keep)));
            }
            QTRY_VERIFY_WITH_TIMEOUT(code != -1, BoundMs);
            QCOMPARE(code, 0);
        }
        const QList<RecordedRequest> requests = service_.requests();
        QCOMPARE(requests.size(), 6);
        QMultiMap<quint16, QByteArray> connections;
        for (const RecordedRequest& request : requests)
            connections.insert(request.clientPort, request.method);
        for (const RecordedRequest& request : requests) {
            if (request.method == "POST")
                QCOMPARE(connections.values(request.clientPort), QList<QByteArray>{"POST"});
        }
        QVERIFY2(connections.uniqueKeys().size() < 4, "the reads share a kept-alive connection");
    }

    void creatingPostsFailOnlyWhenSent()
    {
        QVERIFY(startService(0));
        TestApi api;
        Load load;
        load.api = &api;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < InFlight; ++i)
            load.next();
        QVERIFY(QTest::qWaitFor([&] { return load.done == Calls; }, BoundMs));
        QCOMPARE(load.issued, Calls);

        // Each creating post was received at most once, and failed only when it had been received.
        QMultiMap<quint64, int> received;
        for (const RecordedRequest& request : service_.requests()) {
            if (request.method == "POST")
                received.insert(request.path.split('/').value(3).toULongLong(), 1);
        }
        QStringList unsent;
        for (auto it = load.posts.cbegin(); it != load.posts.cend(); ++it) {
            QVERIFY2(received.count(it.key()) <= 1, qPrintable(QStringLiteral("post %1 sent twice").arg(it.key())));
            if (it.value() != 0 && !received.contains(it.key()))
                unsent << QStringLiteral("post %1: code %2").arg(it.key()).arg(it.value());
        }
        qInfo("%d calls in %lld ms; %d reads failed", Calls, clock.elapsed(), load.failedReads);
        QVERIFY2(unsent.isEmpty(), qPrintable(QStringLiteral("failed without reaching the service: ") +
                                              unsent.join(QStringLiteral(", "))));
    }

private:
    bool startService(int keepAliveSeconds)
    {
        service_.setKeepAliveSeconds(keepAliveSeconds);
        if (!service_.start())
            return false;
        Norvaneapi::SetServicePort(service_.port());
        service_.clearRequests();
        return true;
    }

    // A callback that hands the result record to a lambda, which the context points to.
    template<class Ret, class Keep>
    static void* Callback(const Keep&)
    {
        return reinterpret_cast<void*>(+[](void* context, Ret* ret) { (*static_cast<const Keep*>(context))(ret); });
    }

    // Four callers, each making its next call a moment after its last one ended.
    struct Load
    {
        TestApi* api = nullptr;
        int issued = 0;
        int done = 0;
        int failedReads = 0;
        QMap<quint64, int> posts; // room of each creating post: its result code
        QObject timers;           // the pauses end with the load, not after it

        void next()
        {
            if (issued == Calls)
                return;
            const int n = ++issued;
            bool sent = false;
            if (n % 2) {
                post_message_Arg arg;
                arg.room = quint64(n);
                arg.content = QStringLiteral("m%1").arg(n);
                sent = api->create_message(arg, this, reinterpret_cast<void*>(&Load::OnPost));
            } else {
                get_news_Arg arg;
                arg.selector = quint32(n);
                sent = api->read_news(arg, this, reinterpret_cast<void*>(&Load::OnRead));
            }
            if (!sent)
                qFatal("a call was not sent");
        }

        void ended()
        {
            ++done;
            QTimer::singleShot(PauseMs + QRandomGenerator::global()->bounded(PauseJitterMs), &timers,
                               [this] { next(); });
        }

        static void OnPost(void* context, post_message_Ret* ret)
        {
            auto* load = static_cast<Load*>(context);
            load->posts.insert(ret->arg.room, ret->code);
            load->ended();
        }

        static void OnRead(void* context, get_news_Ret* ret)
        {
            auto* load = static_cast<Load*>(context);
            load->failedReads += ret->code != 0;
            load->ended();
        }
    };

    LoopbackService service_;
};

} // namespace

QObject* NewCallsUnderLoadTest()
{
    return new KeptAliveConnectionsTest;
}

#include "tst_callsunderload.moc"
