#include "ApiCoreTests.h"
#include "TestApi.h"

#include "LoopbackService.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(ServiceFault)

namespace {

// Reads and creating posts in flight together while some routes fail: a connection closed in the
// middle of a reply, one dropped after the request before any byte of a reply, a reply that is no
// JSON, and one later than the time-out. No call may fail without its request having reached
// the service (the network layer fails every request waiting for a connection when one of its
// connections breaks), and no creating post may reach it twice.
constexpr int Calls = 5000;
constexpr int InFlight = 4;
constexpr int TimeoutMs = 250;
constexpr int LateMs = TimeoutMs + 50;
constexpr int BoundMs = 300000;

// The id a call carries in its path: rooms of posts, selectors of reads.
quint64 CallId(const RecordedRequest& request)
{
    return request.path.split('/').value(3).toULongLong();
}

class CallsUnderFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RouteTestCalls(service_);
        UseLoopbackService(QStringLiteral("tok-faults"));
        Norvaneapi::SetRequestTimeouts(TimeoutMs, Norvaneapi::DefaultUploadTimeoutMs);
        QVERIFY(service_.start());
        Norvaneapi::SetServicePort(service_.port());
    }

    void cleanupTestCase()
    {
        Norvaneapi::SetRequestTimeouts(Norvaneapi::DefaultRequestTimeoutMs, Norvaneapi::DefaultUploadTimeoutMs);
        Norvaneapi::SetAccessToken(QString());
        service_.stop();
    }

    void cleanup()
    {
        service_.clearFaults();
        service_.clearRequests();
    }

    // What a failure tells about the request: a creating post of which no byte can have left is
    // sent once more, one that may have reached the service never; a read goes again, on a
    // connection of its own.
    void sentOrNeverSent_data()
    {
        QTest::addColumn<bool>("post");
        QTest::addColumn<int>("handshakesDropped");
        QTest::addColumn<ServiceFault>("fault");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("received");
        QTest::addColumn<bool>("againOnOwnConnection");

        ServiceFault none;
        ServiceFault drop;
        drop.drop = true;
        drop.times = 1;
        ServiceFault close;
        close.close = true;
        close.times = 1;
        ServiceFault late;
        late.delayMs = LateMs;
        late.times = 1;
        QTest::newRow("post, connection dropped in the handshake: sent once more")
            << true << 1 << none << 0 << 1 << false;
        QTest::newRow("post, dropped in the handshake twice: fails unsent") << true << 2 << none << 7 << 0 << false;
        QTest::newRow("post, dropped after the request: not sent again") << true << 0 << drop << 7 << 1 << false;
        QTest::newRow("post, closed in the reply: not sent again") << true << 0 << close << 7 << 1 << false;
        QTest::newRow("post, reply after the time-out: not sent again") << true << 0 << late << 11 << 1 << false;
        // The network layer itself sends a read again when its kept-alive connection ends unanswered.
        QTest::newRow("read, dropped after the request: read again") << false << 0 << drop << 0 << 2 << false;
        QTest::newRow("read, reply after the time-out: read again") << false << 0 << late << 0 << 2 << true;
    }

    void sentOrNeverSent()
    {
        QFETCH(bool, post);
        QFETCH(int, handshakesDropped);
        QFETCH(ServiceFault, fault);
        QFETCH(int, code);
        QFETCH(int, received);
        QFETCH(bool, againOnOwnConnection);

        TestApi api;
        const QByteArray method = post ? "POST" : "GET";
        service_.setFault(ServiceRole::Edge, method, post ? "/v3/rooms/7/messages" : "/v3/news/8", fault);
        service_.dropHandshakes(handshakesDropped);
        int got = -1;
        std::function<void(int)> keep = [&got](int c) { got = c; };
        if (post) {
            post_message_Arg arg;
            arg.room = 7;
            QVERIFY(api.create_message(arg, &keep, reinterpret_cast<void*>(&KeepCode<post_message_Ret>)));
        } else {
            get_news_Arg arg;
            arg.selector = 8;
            QVERIFY(api.read_news(arg, &keep, reinterpret_cast<void*>(&KeepCode<get_news_Ret>)));
        }
        QTRY_VERIFY_WITH_TIMEOUT(got != -1, BoundMs);
        QCOMPARE(got, code);
        QVERIFY(readArrives(api)); // anything still on its way has arrived before it

        QList<RecordedRequest> calls;
        for (const RecordedRequest& request : service_.requests()) {
            if (request.method == method && CallId(request) == (post ? 7 : 8))
                calls << request;
        }
        QCOMPARE(calls.size(), received);
        // The library's second issue goes out on a connection of its own, never on one kept alive.
        if (againOnOwnConnection) {
            QCOMPARE(calls[1].headers.value("connection"), QByteArray("close"));
            QVERIFY(calls[1].clientPort != calls[0].clientPort);
        }
    }

    void manyCallsInFlightFailOnlyWhenSent()
    {
        planFaults();
        TestApi api;
        Load load(api);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(load.run());
        QVERIFY(readArrives(api));
        const qint64 ms = clock.elapsed();

        QHash<quint64, int> received;
        for (const RecordedRequest& request : service_.requests())
            received[CallId(request)] += 1;
        QStringList unsent;
        QStringList twice;
        int failed = 0;
        for (auto it = load.codes.cbegin(); it != load.codes.cend(); ++it) {
            const bool post = it.key() % 2;
            failed += it.value() != 0;
            if (it.value() != 0 && !received.contains(it.key()))
                unsent << QStringLiteral("%1 %2: code %3").arg(post ? "post" : "read").arg(it.key()).arg(it.value());
            if (post && received.value(it.key()) > 1)
                twice << QString::number(it.key());
        }
        qInfo("%d calls, %d in flight, in %lld ms: %d failed, %d of them without reaching the service", Calls, InFlight,
              ms, failed, int(unsent.size()));
        QCOMPARE(load.codes.size(), Calls); // one callback for each call
        QVERIFY2(unsent.isEmpty(), qPrintable(unsent.join(QStringLiteral(", "))));
        QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("posts received twice: ") + twice.join(QLatin1Char(' '))));
    }

private:
    template<class Ret>
    static void KeepCode(void* context, Ret* ret)
    {
        (*static_cast<const std::function<void(int)>*>(context))(ret->code);
    }

    // A read with an id no call uses, sent after the others and waited for.
    bool readArrives(TestApi& api)
    {
        int code = -1;
        std::function<void(int)> keep = [&code](int c) { code = c; };
        get_news_Arg arg;
        arg.selector = 1;
        return api.read_news(arg, &keep, reinterpret_cast<void*>(&KeepCode<get_news_Ret>)) &&
               QTest::qWaitFor([&code] { return code != -1; }, BoundMs) && code == 0;
    }

    // About a quarter of the calls meet a fault, chosen by the last digits of their ids (posts odd,
    // reads even): a tenth each a closed reply and a reply that is no JSON, some 5 in a hundred a
    // dropped connection, 3 in a thousand a reply later than the time-out.
    void planFaults()
    {
        ServiceFault close;
        close.close = true;
        ServiceFault garbage;
        garbage.status = 200;
        garbage.body = "\x01not json{";
        ServiceFault drop;
        drop.drop = true;
        ServiceFault late;
        late.delayMs = LateMs;
        const QString post = QStringLiteral("/v3/rooms/\\d*%1/messages");
        const QString read = QStringLiteral("/v3/news/\\d*%1");
        for (const auto& [fault, postEnd, readEnd] :
             {std::tuple{close, "[02468]1", "[02468]2"}, std::tuple{garbage, "[02468]3", "[02468]4"},
              std::tuple{drop, "[048]5", "[04]6"}, std::tuple{late, "[048]07", "[048]08"}}) {
            service_.setFault(ServiceRole::Edge, "POST", post.arg(QLatin1String(postEnd)), fault);
            service_.setFault(ServiceRole::Edge, "GET", read.arg(QLatin1String(readEnd)), fault);
        }
    }

    // Callers that each make their next call as soon as their last one ended, posts on odd ids
    // and reads on even ones from 2 on.
    struct Load
    {
        explicit Load(TestApi& api)
            : api(api)
        {}

        bool run()
        {
            for (int i = 0; i < InFlight; ++i)
                next();
            QTimer::singleShot(BoundMs, &loop, &QEventLoop::quit);
            loop.exec();
            return codes.size() == Calls;
        }

        void next()
        {
            if (issued == Calls)
                return;
            const quint64 id = quint64(++issued) + 1;
            const bool sent = id % 2 ? createMessage(id) : readNews(id);
            if (!sent)
                qFatal("call %llu was not sent", id);
        }

        bool createMessage(quint64 id)
        {
            post_message_Arg arg;
            arg.room = id;
            arg.content = QStringLiteral("m%1").arg(id);
            return api.create_message(arg, this, reinterpret_cast<void*>(&Load::OnPost));
        }

        bool readNews(quint64 id)
        {
            get_news_Arg arg;
            arg.selector = quint32(id);
            return api.read_news(arg, this, reinterpret_cast<void*>(&Load::OnRead));
        }

        void ended(quint64 id, int code)
        {
            if (codes.contains(id))
                qFatal("call %llu ended twice", id);
            codes.insert(id, code);
            if (codes.size() == Calls)
                loop.quit();
            else
                QTimer::singleShot(0, &loop, [this] { next(); }); // not from inside the callback
        }

        static void OnPost(void* context, post_message_Ret* ret)
        {
            static_cast<Load*>(context)->ended(ret->arg.room, ret->code);
        }

        static void OnRead(void* context, get_news_Ret* ret)
        {
            static_cast<Load*>(context)->ended(ret->arg.selector, ret->code);
        }

        TestApi& api;
        QEventLoop loop;
        int issued = 0;
        QHash<quint64, int> codes; // of each call that ended
    };

    LoopbackService service_;
};

} // namespace

QObject* NewCallsUnderFaultsTest()
{
    return new CallsUnderFaultsTest;
}

#include "tst_callsunderfaults.moc"
