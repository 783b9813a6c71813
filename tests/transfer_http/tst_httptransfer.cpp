#include "LoopbackService.h"
#include "common/foundation/HttpTransfer.h"
#include "common/foundation/Log.h"
#include "common/foundation/Logger.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QtTest>

namespace {
constexpr int kShortInactivityMs = 300;
const QByteArray kSmallBody = "small body";

QByteArray BigBody()
{
    QByteArray body(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (int i = 0; i < body.size(); ++i)
        body[i] = char(i * 31 + (i >> 12));
    return body;
}

ServiceHandler Redirect(const QByteArray& location, int status = 302)
{
    return [location, status](const RecordedRequest&, const QStringList&, ServiceReply& reply) {
        reply.status = status;
        reply.headers.insert("Location", location);
    };
}

ServiceHandler Body(const QByteArray& body)
{
    return [body](const RecordedRequest&, const QStringList&, ServiceReply& reply) {
        reply.body = body;
        reply.contentType = "application/octet-stream";
    };
}
} // namespace

class TestHttpTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void getReadsBody_data();
    void getReadsBody();
    void getFollowsRedirects_data();
    void getFollowsRedirects();
    void redirectLoopFailsAfterFiveHops();
    void redirectToHttpIsRefused();
    void getRefusesEmptyUrl();
    void getAfterOpeningConnection_data();
    void getAfterOpeningConnection();
    void getTimesOut();
    void httpErrorFails();
    void logsEachStep();

    void downloadWritesFile();
    void downloadFollowsRedirectsAndReportsFinalProgress();
    void laterDownloadKeepsEarlierBar();
    void failedDownloadLeavesNoFile_data();
    void failedDownloadLeavesNoFile();
    void stalledDownloadTimesOut();
    void downloadRefusesBadArguments_data();
    void downloadRefusesBadArguments();

private:
    QString url(const QString& path) const { return service_.url(ServiceRole::File, path).toString(); }
    QStringList folderEntries() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden); }
    int requestCount() const { return service_.requests().size(); }

    LoopbackService service_;
    QByteArray big_;
    QTemporaryDir folder_;
};

void TestHttpTransfer::initTestCase()
{
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    QSslConfiguration::setDefaultConfiguration(ssl);

    big_ = BigBody();
    service_.route(ServiceRole::File, "GET", "^/files/small$", Body(kSmallBody));
    service_.route(ServiceRole::File, "GET", "^/files/empty$", Body(QByteArray()));
    service_.route(ServiceRole::File, "GET", "^/files/big$", Body(big_));
    service_.route(ServiceRole::File, "GET", "^/hops/(\\d+)$",
                   [](const RecordedRequest&, const QStringList& captures, ServiceReply& reply) {
                       const int left = captures.value(0).toInt();
                       reply.status = 302;
                       // Relative targets, in both forms, must be resolved against the current URL.
                       reply.headers.insert("Location",
                                            left > 1 ? QByteArray::number(left - 1) : QByteArray("/files/big"));
                   });
    service_.route(ServiceRole::File, "GET", "^/loop$", Redirect("/loop", 301));
    service_.route(ServiceRole::File, "GET", "^/to-http$", Redirect("http://127.0.0.5:1/files/small"));
    service_.route(ServiceRole::File, "GET", "^/missing$",
                   [](const RecordedRequest&, const QStringList&, ServiceReply& reply) { reply.status = 404; });
    QVERIFY(service_.start());
    QVERIFY(folder_.isValid());
}

void TestHttpTransfer::init()
{
    HttpTransfer::SetInactivityTimeout(30000);
}

void TestHttpTransfer::cleanup()
{
    service_.releaseHeld();
    service_.clearFaults();
    service_.clearRequests();
    for (const QString& name : folderEntries())
        QFile::remove(folder_.filePath(name));
}

void TestHttpTransfer::getReadsBody_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("small") << "/files/small" << kSmallBody;
    QTest::newRow("empty body is a success") << "/files/empty" << QByteArray();
    QTest::newRow("big") << "/files/big" << big_;
}

void TestHttpTransfer::getReadsBody()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    HttpTransfer transfer;
    QByteArray data = "stale";
    QVERIFY(transfer.Get(url(path), data, 10000));
    QCOMPARE(data.size(), body.size());
    QVERIFY(data == body);
}

void TestHttpTransfer::getFollowsRedirects_data()
{
    QTest::addColumn<int>("hops");
    QTest::newRow("one") << 1;
    QTest::newRow("chain of five") << 5;
}

void TestHttpTransfer::getFollowsRedirects()
{
    QFETCH(int, hops);
    HttpTransfer transfer;
    QByteArray data;
    QVERIFY(transfer.Get(url(QStringLiteral("/hops/%1").arg(hops)), data, 10000));
    QVERIFY(data == big_);
    QCOMPARE(requestCount(), hops + 1);
    QCOMPARE(service_.requests().constLast().path, QByteArray("/files/big"));
}

void TestHttpTransfer::redirectLoopFailsAfterFiveHops()
{
    HttpTransfer transfer;
    QByteArray data = "kept";
    QVERIFY(!transfer.Get(url("/loop"), data, 10000));
    QCOMPARE(data, QByteArray("kept"));
    QCOMPARE(requestCount(), 1 + HttpTransfer::kMaxRedirects);

    service_.clearRequests();
    QVERIFY(!transfer.Get(url("/hops/6"), data, 10000));
    QCOMPARE(requestCount(), 6);
    QCOMPARE(data, QByteArray("kept"));

    service_.clearRequests();
    QVERIFY(!transfer.Download(url("/loop"), folder_.path(), "loop.bin", nullptr));
    QCOMPARE(requestCount(), 1 + HttpTransfer::kMaxRedirects);
    QVERIFY(folderEntries().isEmpty());
}

void TestHttpTransfer::redirectToHttpIsRefused()
{
    HttpTransfer transfer;
    QByteArray data;
    QVERIFY(!transfer.Get(url("/to-http"), data, 10000));
    QVERIFY(!transfer.Download(url("/to-http"), folder_.path(), "plain.bin", nullptr));
    QCOMPARE(requestCount(), 2); // the http target was never asked
    QVERIFY(folderEntries().isEmpty());
}

void TestHttpTransfer::getRefusesEmptyUrl()
{
    HttpTransfer transfer;
    QByteArray data = "kept";
    QVERIFY(!transfer.Get(QString(), data, 10000));
    QCOMPARE(data, QByteArray("kept"));
    QCOMPARE(requestCount(), 0);
}

void TestHttpTransfer::getAfterOpeningConnection_data()
{
    QTest::addColumn<QString>("opened");
    QTest::newRow("the same server") << url("/files/small");
    QTest::newRow("a server that does not answer") << QStringLiteral("https://127.0.0.1:1/files/small");
    QTest::newRow("not https") << QStringLiteral("http://127.0.0.5/files/small");
    QTest::newRow("no host") << QStringLiteral("https:///files/small");
    QTest::newRow("empty") << QString();
}

void TestHttpTransfer::getAfterOpeningConnection()
{
    QFETCH(QString, opened);
    HttpTransfer transfer;
    transfer.OpenConnection(opened);
    QByteArray data;
    QVERIFY(transfer.Get(url("/files/small"), data, 10000));
    QCOMPARE(data, kSmallBody);
    QCOMPARE(requestCount(), 1);
}

void TestHttpTransfer::getTimesOut()
{
    ServiceFault hold;
    hold.hold = true;
    service_.setFault(ServiceRole::File, "GET", "^/files/small$", hold);
    HttpTransfer transfer;
    QByteArray data = "kept";
    QVERIFY(!transfer.Get(url("/files/small"), data, 200));
    QCOMPARE(data, QByteArray("kept"));

    // The same object serves the next request once the held one is gone.
    service_.releaseHeld();
    service_.clearFaults();
    QVERIFY(transfer.Get(url("/files/small"), data, 10000));
    QCOMPARE(data, kSmallBody);
}

void TestHttpTransfer::httpErrorFails()
{
    HttpTransfer transfer;
    QByteArray data = "kept";
    QVERIFY(!transfer.Get(url("/missing"), data, 10000));
    QCOMPARE(data, QByteArray("kept"));
}

void TestHttpTransfer::logsEachStep()
{
    SetLogTraceLevel(2);
    QFile log(Logger::FilePath());
    log.remove();
    HttpTransfer transfer;
    QByteArray data;
    transfer.Get(QString(), data, 10000);
    transfer.Get(url("/files/empty"), data, 10000);
    transfer.Get(url("/hops/1"), data, 10000);
    transfer.Get(url("/missing"), data, 10000);
    transfer.Download(url("/files/small"), folder_.path() + "/absent", "x.bin", nullptr);
    SetLogTraceLevel(0);

    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    const QStringList expected{
        "HttpTransfer::Get : [ERROR]Source url is empty_\r\n",
        "HttpTransfer::Get : GetDataLen: 0\r\n",
        "HttpTransfer::Get : RedirectURL: /files/big\r\n",
        "HttpTransfer::Get : [ERROR] get (203) ",
        "HttpTransfer::Download : [ERROR]Open file fail_(" + folder_.path() + "/absent/x.bin)\r\n",
    };
    for (const QString& line : expected)
        QVERIFY2(text.contains(line), qPrintable(line));
}

void TestHttpTransfer::downloadWritesFile()
{
    HttpTransfer transfer;
    QVERIFY(transfer.Download(url("/files/big"), folder_.path(), "big.bin", nullptr));
    QFile file(folder_.filePath("big.bin"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == big_);
    QCOMPARE(folderEntries(), QStringList{"big.bin"});

    // An existing file is replaced whole.
    QVERIFY(transfer.Download(url("/files/small"), folder_.path(), "big.bin", nullptr));
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kSmallBody);
}

void TestHttpTransfer::downloadFollowsRedirectsAndReportsFinalProgress()
{
    HttpTransfer transfer;
    QProgressBar bar;
    QVERIFY(transfer.Download(url("/hops/3"), folder_.path(), "final.bin", &bar));
    QFile file(folder_.filePath("final.bin"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == big_); // no byte of a redirecting reply
    QCOMPARE(bar.maximum(), big_.size());
    QCOMPARE(bar.value(), big_.size());
}

void TestHttpTransfer::laterDownloadKeepsEarlierBar()
{
    HttpTransfer transfer;
    QProgressBar bar;
    QVERIFY(transfer.Download(url("/files/big"), folder_.path(), "a.bin", &bar));
    QVERIFY(transfer.Download(url("/files/small"), folder_.path(), "b.bin", nullptr));
    QCOMPARE(bar.maximum(), kSmallBody.size());
    QCOMPARE(bar.value(), kSmallBody.size());
}

void TestHttpTransfer::failedDownloadLeavesNoFile_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("close");
    QTest::newRow("server error") << 500 << false;
    QTest::newRow("not found") << 404 << false;
    QTest::newRow("connection dropped") << 0 << true;
}

void TestHttpTransfer::failedDownloadLeavesNoFile()
{
    QFETCH(int, status);
    QFETCH(bool, close);
    ServiceFault fault;
    fault.status = status;
    fault.close = close;
    fault.body = "error page";
    service_.setFault(ServiceRole::File, "GET", "^/files/big$", fault);

    HttpTransfer transfer;
    QVERIFY(!transfer.Download(url("/files/big"), folder_.path(), "new.bin", nullptr));
    QVERIFY(folderEntries().isEmpty());

    // A file already under the name keeps what it held.
    QFile old(folder_.filePath("old.bin"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("previous");
    old.close();
    QVERIFY(!transfer.Download(url("/files/big"), folder_.path(), "old.bin", nullptr));
    QCOMPARE(folderEntries(), QStringList{"old.bin"});
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("previous"));
}

void TestHttpTransfer::stalledDownloadTimesOut()
{
    HttpTransfer::SetInactivityTimeout(kShortInactivityMs);
    ServiceFault hold;
    hold.hold = true;
    service_.setFault(ServiceRole::File, "GET", "^/files/big$", hold);
    HttpTransfer transfer;
    QVERIFY(!transfer.Download(url("/files/big"), folder_.path(), "stalled.bin", nullptr));
    QVERIFY(folderEntries().isEmpty());

    // A stalled server does not hang a Get with a long time-out either.
    QByteArray data = "kept";
    QVERIFY(!transfer.Get(url("/files/big"), data, 60000));
    QCOMPARE(data, QByteArray("kept"));
}

void TestHttpTransfer::downloadRefusesBadArguments_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");
    const QString dir = folder_.path();
    QTest::newRow("empty url") << "" << dir << "x.bin";
    QTest::newRow("empty folder") << "/files/small"
                                  << ""
                                  << "x.bin";
    QTest::newRow("empty name") << "/files/small" << dir << "";
    QTest::newRow("missing folder") << "/files/small" << dir + "/absent"
                                    << "x.bin";
    QTest::newRow("name with folder") << "/files/small" << dir << "../x.bin";
    QTest::newRow("dot dot") << "/files/small" << dir << "..";
}

void TestHttpTransfer::downloadRefusesBadArguments()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    HttpTransfer transfer;
    QVERIFY(!transfer.Download(path.isEmpty() ? QString() : url(path), folder, fileName, nullptr));
    QCOMPARE(requestCount(), 0); // refused before any network activity
    QVERIFY(folderEntries().isEmpty());
    QVERIFY(!QFileInfo::exists(QFileInfo(folder_.path()).dir().filePath("x.bin")));
}

QTEST_MAIN(TestHttpTransfer)
#include "tst_httptransfer.moc"
