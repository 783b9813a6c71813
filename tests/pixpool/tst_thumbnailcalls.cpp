#include "Norvaneapi.h"
#include "PixPoolTests.h"

#include <QImage>
#include <QtTest>

#include <functional>

namespace {

// What one call's callback saw, copied while the result record was alive.
struct Seen
{
    int calls = 0;
    int code = -1;
    QByteArray image;
    QString url;
    int retry = -1;
};

template<class Ret>
void Record(void* context, Ret* ret)
{
    auto* seen = static_cast<Seen*>(context);
    ++seen->calls;
    seen->code = ret->code;
    seen->image = ret->image;
    seen->url = ret->arg.url;
    seen->retry = ret->arg.retry;
}

enum class ThumbCall
{
    File,
    Profile
};

bool Send(Norvaneapi& api, ThumbCall call, const QString& url, Seen& seen)
{
    if (call == ThumbCall::File) {
        get_thumb_file_Arg arg;
        arg.url = url;
        return api.get_thumb_file(arg, &seen, reinterpret_cast<void*>(&Record<get_thumb_file_Ret>));
    }
    get_thumb_profile_Arg arg;
    arg.url = url;
    return api.get_thumb_profile(arg, &seen, reinterpret_cast<void*>(&Record<get_thumb_profile_Ret>));
}

} // namespace

Q_DECLARE_METATYPE(ThumbCall)

class ThumbnailCallsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void preconditions_data();
    void preconditions();
    void pictureBytes_data();
    void pictureBytes();
    void authorization_data();
    void authorization();
    void noTokenOverPlainHttp();
    void failuresEndOnce_data();
    void failuresEndOnce();
    void emptySuccessCallsBack_data();
    void emptySuccessCallsBack();
    void copyKeepsCallersUrl();

private:
    QString FileUrl(const QString& path) const { return fixture_.service.url(ServiceRole::File, path).toString(); }
    bool Run(ThumbCall call, const QString& url, Seen& seen);

    ServiceFixture fixture_;
    Norvaneapi api_;
};

void ThumbnailCallsTest::initTestCase()
{
    QVERIFY(fixture_.start(api_version_1));
    fixture_.reset();
}

void ThumbnailCallsTest::init()
{
    fixture_.service.clearFaults();
    fixture_.service.clearRequests();
    ServiceFixture::configureRoles(true);
    Norvaneapi::SetAccessToken(QStringLiteral("tok"));
}

bool ThumbnailCallsTest::Run(ThumbCall call, const QString& url, Seen& seen)
{
    return Send(api_, call, url, seen) && QTest::qWaitFor([&] { return seen.calls > 0; }, WaitMs);
}

void ThumbnailCallsTest::preconditions_data()
{
    QTest::addColumn<ThumbCall>("call");
    QTest::addColumn<bool>("emptyUrl");
    QTest::addColumn<bool>("token");
    QTest::newRow("file, empty url") << ThumbCall::File << true << true;
    QTest::newRow("file, no token") << ThumbCall::File << false << false;
    QTest::newRow("profile, empty url") << ThumbCall::Profile << true << true;
    QTest::newRow("profile, no token") << ThumbCall::Profile << false << false;
}

void ThumbnailCallsTest::preconditions()
{
    QFETCH(ThumbCall, call);
    QFETCH(bool, emptyUrl);
    QFETCH(bool, token);
    if (!token)
        Norvaneapi::SetAccessToken(QString());
    Seen seen;
    QVERIFY(!Send(api_, call, emptyUrl ? QString() : FileUrl(QStringLiteral("/r40x40/a.png")), seen));
    QCOMPARE(api_.GetRequestCount(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(seen.calls, 0);
    QVERIFY(fixture_.service.requests().isEmpty());
}

void ThumbnailCallsTest::pictureBytes_data()
{
    QTest::addColumn<ThumbCall>("call");
    QTest::addColumn<QString>("path");
    QTest::newRow("file") << ThumbCall::File << QStringLiteral("/r40x40/room/7/shot.png");
    QTest::newRow("profile") << ThumbCall::Profile << QStringLiteral("/profile/2001/photo_40x40.png");
}

void ThumbnailCallsTest::pictureBytes()
{
    QFETCH(ThumbCall, call);
    QFETCH(QString, path);
    const QByteArray png = SamplePng();
    ServiceFault answer;
    answer.status = 200;
    answer.body = png;
    fixture_.service.setFault(ServiceRole::File, "GET", QRegularExpression::escape(path), answer);
    Seen seen;
    QVERIFY(Run(call, FileUrl(path), seen));
    QCOMPARE(seen.code, 0);
    QCOMPARE(seen.image, png);

    // The service's own picture at the size asked for.
    fixture_.service.clearFaults();
    Seen drawn;
    QVERIFY(Run(call, FileUrl(path), drawn));
    QCOMPARE(drawn.code, 0);
    QCOMPARE(QImage::fromData(drawn.image).size(), QSize(40, 40));
}

void ThumbnailCallsTest::authorization_data()
{
    QTest::addColumn<ThumbCall>("call");
    QTest::addColumn<bool>("fileOnLoopback");
    QTest::addColumn<QByteArray>("authorization");
    QTest::newRow("file thumbnail: never") << ThumbCall::File << true << QByteArray();
    QTest::newRow("profile on a service host") << ThumbCall::Profile << true << QByteArray("Bearer tok");
    QTest::newRow("profile on a foreign host") << ThumbCall::Profile << false << QByteArray();
}

void ThumbnailCallsTest::authorization()
{
    QFETCH(ThumbCall, call);
    QFETCH(bool, fileOnLoopback);
    QFETCH(QByteArray, authorization);
    ServiceFixture::configureRoles(fileOnLoopback);
    ServiceFault answer;
    answer.status = 200;
    answer.body = SamplePng();
    fixture_.service.setFault(ServiceRole::File, "GET", QStringLiteral(".*"), answer);
    Seen seen;
    QVERIFY(Run(call, FileUrl(QStringLiteral("/profile/1002/photo_40x40.png")), seen));
    const QList<RecordedRequest> requests = fixture_.service.requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().headers.value("authorization"), authorization);
    QVERIFY(requests.first().headers.value("user-agent").startsWith("Norvane/"));
    QVERIFY(!requests.first().headers.contains("content-type"));
}

void ThumbnailCallsTest::noTokenOverPlainHttp()
{
    // 127.0.0.1 is the auth role's host, but the address is not encrypted.
    PlainHttpRecorder recorder;
    Seen seen;
    QVERIFY(Run(ThumbCall::Profile,
                QStringLiteral("http://127.0.0.1:%1/profile/1002/photo_40x40.png").arg(recorder.port()), seen));
    QCOMPARE(seen.code, 404);
    QCOMPARE(recorder.heads.size(), 1);
    QVERIFY(recorder.heads.first().startsWith("GET /profile/1002/photo_40x40.png "));
    QVERIFY(!recorder.heads.first().toLower().contains("authorization"));
}

void ThumbnailCallsTest::failuresEndOnce_data()
{
    QTest::addColumn<ThumbCall>("call");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("close");
    QTest::addColumn<int>("code");
    QTest::newRow("file 404") << ThumbCall::File << 404 << false << 404;
    QTest::newRow("profile 404") << ThumbCall::Profile << 404 << false << 404;
    QTest::newRow("profile 500") << ThumbCall::Profile << 500 << false << 500;
    QTest::newRow("profile closed") << ThumbCall::Profile << 0 << true << 7;
}

// No re-issue and no failure notice, whatever the failure.
void ThumbnailCallsTest::failuresEndOnce()
{
    QFETCH(ThumbCall, call);
    QFETCH(int, status);
    QFETCH(bool, close);
    QFETCH(int, code);
    QWidget mainWindow;
    int notices = 0;
    struct Counter : QObject
    {
        int* count;
        explicit Counter(int* c)
            : count(c)
        {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Type(1001))
                ++*count;
            return false;
        }
    } counter(&notices);
    mainWindow.installEventFilter(&counter);
    Norvaneapi::SetMainWindow(&mainWindow);
    ServiceFault fault;
    fault.status = status;
    fault.close = close;
    fixture_.service.setFault(ServiceRole::File, "GET", QStringLiteral(".*"), fault);
    Seen seen;
    QVERIFY(Run(call, FileUrl(QStringLiteral("/r40x40/gone.png")), seen));
    QCOMPARE(seen.code, code);
    QVERIFY(seen.image.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(seen.calls, 1);
    QCOMPARE(fixture_.service.requests().size(), 1);
    QCOMPARE(notices, 0);
    QCOMPARE(api_.GetRequestCount(), 0);
    Norvaneapi::SetMainWindow(nullptr);
}

void ThumbnailCallsTest::emptySuccessCallsBack_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("200") << 200;
    QTest::newRow("304") << 304;
}

void ThumbnailCallsTest::emptySuccessCallsBack()
{
    QFETCH(int, status);
    ServiceFault empty;
    empty.status = status;
    fixture_.service.setFault(ServiceRole::File, "GET", QStringLiteral(".*"), empty);
    Seen seen;
    QVERIFY(Run(ThumbCall::Profile, FileUrl(QStringLiteral("/profile/1002/photo_40x40.png")), seen));
    QCOMPARE(seen.calls, 1);
    QCOMPARE(seen.code, 0);
    QVERIFY(seen.image.isEmpty());
}

void ThumbnailCallsTest::copyKeepsCallersUrl()
{
    // The text the caller keys its caches by comes back as it was, though the request had to
    // encode the space.
    const QString url = FileUrl(QStringLiteral("/r40x40/my shot.png"));
    Seen seen;
    QVERIFY(Run(ThumbCall::File, url, seen));
    QCOMPARE(seen.code, 0);
    QCOMPARE(seen.url, url);
    QCOMPARE(seen.retry, 1);
    QCOMPARE(fixture_.service.requests().value(0).path, QByteArray("/r40x40/my%20shot.png"));
}

QObject* NewThumbnailCallsTest()
{
    return new ThumbnailCallsTest;
}

#include "tst_thumbnailcalls.moc"
