#include "ContentFixture.h"
#include "ContentTests.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// What the progress callback saw, and whether it cancels at its first report.
struct Progress
{
    bool cancelFirst = false;
    int reports = 0;
    qint64 done = 0;
    qint64 total = 0;
    qint64 largestTotal = 0;
    QString fileName = QStringLiteral("unset");
};

void OnProgress(void* context, QString fileName, qint64 done, qint64 total, bool* cancel)
{
    auto* progress = static_cast<Progress*>(context);
    ++progress->reports;
    progress->done = done;
    progress->total = total;
    progress->largestTotal = qMax(progress->largestTotal, total);
    progress->fileName = fileName;
    if (progress->cancelFirst)
        *cancel = true;
}

template<class Ret, class Arg>
bool Upload(Norvaneapi& api, bool (Norvaneapi::*method)(const Arg&, void*, void*, void*, void*), const Arg& arg,
            Progress& progress, Outcome& outcome)
{
    return (api.*method)(arg, &progress, reinterpret_cast<void*>(&OnProgress), &outcome,
                         reinterpret_cast<void*>(&Finished<Ret>));
}

} // namespace

class UploadsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { fixture_.reset(); }

    void uploadStoresFile_data();
    void uploadStoresFile();
    void premiumPathFolderAndNoStash();
    void refused();
    void cancelInFirstReport();
    void longerTimeoutAfterProgress();
    void failureNotReissued();
    void fileChangedAfterTheUploadBegan_data();
    void fileChangedAfterTheUploadBegan();

private:
    QString writeFile(const QString& name, const QByteArray& content);
    QByteArray download(const QString& id);

    ContentFixture fixture_;
    Norvaneapi api_;
    QTemporaryDir dir_;
};

QString UploadsTest::writeFile(const QString& name, const QByteArray& content)
{
    const QString path = dir_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

// The stored bytes, as the file server gives them back.
QByteArray UploadsTest::download(const QString& id)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(fixture_.service.url(ServiceRole::File, QStringLiteral("/v1/file/10/") + id));
    QSslConfiguration tls = request.sslConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    request.setSslConfiguration(tls);
    request.setRawHeader("Authorization", "Bearer tok");
    QNetworkReply* reply = manager.get(request);
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, ContentFixture::kWaitMs))
        return QByteArray();
    const QByteArray body = reply->readAll();
    delete reply;
    return body;
}

void UploadsTest::uploadStoresFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("announced");
    QTest::addColumn<QByteArray>("mime");
    QTest::addColumn<int>("type");
    QByteArray binary(70000, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919) >> 3);
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") + binary.left(64);
    QTest::newRow("spaces and umlaut") << QString::fromUtf8("a b \xc3\xbc.txt") << QByteArray("hello\n")
                                       << QByteArray("a%20b%20%C3%BC.txt") << QByteArray("text/plain") << 1;
    QTest::newRow("unknown kind") << "blob.zzqx" << binary << QByteArray("blob.zzqx")
                                  << QByteArray("application/octet-stream") << 1;
    QTest::newRow("picture") << "pic.png" << png << QByteArray("pic.png") << QByteArray("image/png") << 2;
    QTest::newRow("quote in name") << "say \"hi\".txt" << QByteArray("x") << QByteArray("say%20%22hi%22.txt")
                                   << QByteArray("text/plain") << 1;
}

// The file goes as the one part "files[]" with its encoded name and type; the reply lists the
// stored file, which reads back byte for byte.
void UploadsTest::uploadStoresFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, announced);
    QFETCH(QByteArray, mime);
    QFETCH(int, type);
    post_files_Arg arg;
    arg.team = 10;
    arg.stash = 1;
    arg.path = writeFile(name, content);
    arg.spare = 1234;
    QVERIFY(!arg.path.isEmpty());
    Progress progress;
    Outcome outcome;
    file_info stored;
    int files = 0;
    outcome.inspect = [&](common_Ret* ret) {
        auto* r = static_cast<post_files_Ret*>(ret);
        files = r->files.size();
        if (files)
            stored = r->files.first();
        QCOMPARE(r->arg.spare, quint64(1234));
    };
    QVERIFY(Upload<post_files_Ret>(api_, &Norvaneapi::post_files, arg, progress, outcome));
    QVERIFY(outcome.wait());
    QCOMPARE(outcome.code, 0);
    QCOMPARE(files, 1);
    QCOMPARE(stored.name, name);
    QCOMPARE(stored.size, quint64(content.size()));
    QCOMPARE(stored.type, type);
    QCOMPARE(stored.owner, file_info().owner); // the upload reply fills only its own members
    QCOMPARE(stored.thumbnail.host.isEmpty(), type != 2);
    QVERIFY(progress.reports > 0);
    QCOMPARE(progress.done, progress.total);
    QVERIFY(progress.largestTotal > content.size()); // the form around the file
    QCOMPARE(progress.fileName, QString());

    const RecordedRequest request = fixture_.lastRequest();
    QCOMPARE(request.role, ServiceRole::File);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/v1/files/10"));
    QCOMPARE(request.query, QByteArray("stash=1"));
    QVERIFY(request.headers.value("content-type").startsWith("multipart/form-data; boundary="));
    QCOMPARE(request.parts.size(), 1);
    QCOMPARE(request.parts[0].name, QByteArray("files[]"));
    QCOMPARE(request.parts[0].fileName, announced);
    QCOMPARE(request.parts[0].contentType, mime);
    QCOMPARE(request.parts[0].content, content);

    QCOMPARE(download(stored.id), content);
}

void UploadsTest::premiumPathFolderAndNoStash()
{
    post_files_premium_Arg arg;
    arg.team = 10;
    arg.folder = "sub dir";
    arg.path = writeFile("p.txt", "premium");
    Progress progress;
    Outcome outcome;
    QVERIFY(Upload<post_files_premium_Ret>(api_, &Norvaneapi::post_files_premium, arg, progress, outcome));
    QVERIFY(outcome.wait());
    QCOMPARE(outcome.code, 0);
    QCOMPARE(outcome.retry, 1);
    const RecordedRequest request = fixture_.lastRequest();
    QCOMPARE(request.path, QByteArray("/v1/files/premium/10/sub%20dir"));
    QCOMPARE(request.query, QByteArray());
    QVERIFY(QUrl(outcome.url).toEncoded().endsWith("/v1/files/premium/10/sub%20dir"));
}

void UploadsTest::refused()
{
    post_files_Arg arg;
    arg.team = 10;
    arg.path = writeFile("r.txt", "r");
    Progress progress;
    Outcome outcome;
    const auto finished = reinterpret_cast<void*>(&Finished<post_files_Ret>);
    const auto onProgress = reinterpret_cast<void*>(&OnProgress);
    QVERIFY(!api_.post_files(arg, &progress, nullptr, &outcome, finished));
    QVERIFY(!api_.post_files(arg, &progress, onProgress, &outcome, nullptr));
    post_files_Arg noTeam = arg;
    noTeam.team = 0;
    QVERIFY(!api_.post_files(noTeam, &progress, onProgress, &outcome, finished));
    post_files_Arg missing = arg;
    missing.path = dir_.filePath("missing.txt");
    QVERIFY(!api_.post_files(missing, &progress, onProgress, &outcome, finished));
    Norvaneapi::SetAccessToken(QString());
    QVERIFY(!api_.post_files(arg, &progress, onProgress, &outcome, finished));
    QCoreApplication::processEvents();
    QCOMPARE(outcome.calls, 0);
    QCOMPARE(progress.reports, 0);
    QCOMPARE(api_.GetRequestCount(), 0);
    QVERIFY(fixture_.service.requests().isEmpty());
}

void UploadsTest::cancelInFirstReport()
{
    post_files_Arg arg;
    arg.team = 10;
    arg.path = writeFile("big.bin", QByteArray(8 * 1024 * 1024, 'b'));
    Progress progress;
    progress.cancelFirst = true;
    Outcome outcome;
    QVERIFY(Upload<post_files_Ret>(api_, &Norvaneapi::post_files, arg, progress, outcome));
    QVERIFY(outcome.wait());
    QCOMPARE(outcome.code, 6);
    QCOMPARE(progress.reports, 1);
    QCoreApplication::processEvents();
    QCOMPARE(progress.reports, 1);
    QCOMPARE(outcome.calls, 1);
}

// Once the body has been reported sent, the upload time-out holds instead of the shorter one.
void UploadsTest::longerTimeoutAfterProgress()
{
    Norvaneapi::SetRequestTimeouts(ContentFixture::kWaitMs * 4, 300);
    ServiceFault hold;
    hold.hold = true;
    fixture_.service.setFault(ServiceRole::File, "POST", QStringLiteral(".*"), hold);
    post_files_Arg arg;
    arg.team = 10;
    arg.path = writeFile("slow.txt", "slow");
    Progress progress;
    Outcome outcome;
    QVERIFY(Upload<post_files_Ret>(api_, &Norvaneapi::post_files, arg, progress, outcome));
    QVERIFY(outcome.wait());
    fixture_.service.releaseHeld();
    QVERIFY(progress.reports > 0);
    QCOMPARE(outcome.code, 11);
    QCOMPARE(fixture_.service.requests().size(), 1);
}

void UploadsTest::failureNotReissued()
{
    ServiceFault close;
    close.close = true;
    fixture_.service.setFault(ServiceRole::File, "POST", QStringLiteral(".*"), close);
    post_files_Arg arg;
    arg.team = 10;
    arg.path = writeFile("c.txt", "c");
    Progress progress;
    Outcome outcome;
    QVERIFY(Upload<post_files_Ret>(api_, &Norvaneapi::post_files, arg, progress, outcome));
    QVERIFY(outcome.wait());
    QVERIFY(outcome.code != 0);
    QCOMPARE(outcome.calls, 1);
    QCOMPARE(fixture_.service.requests().size(), 1);
}

void UploadsTest::fileChangedAfterTheUploadBegan_data()
{
    QTest::addColumn<qint64>("changedSize");
    // A file still being written, such as a log, grows while it goes.
    QTest::newRow("grows") << qint64(300000);
    QTest::newRow("cut short") << qint64(1000);
    QTest::newRow("emptied") << qint64(0);
}

// The form announces the file's length when the upload begins; what the file becomes afterwards
// neither runs the form past its end nor leaves it waiting for bytes that do not come. A file
// that grew goes as it was; one cut short fails the upload.
void UploadsTest::fileChangedAfterTheUploadBegan()
{
    QFETCH(qint64, changedSize);
    const QByteArray content(100000, 'a');
    post_files_Arg arg;
    arg.team = 10;
    arg.path = writeFile("growing.log", content);
    Progress progress;
    Outcome outcome;
    QVERIFY(Upload<post_files_Ret>(api_, &Norvaneapi::post_files, arg, progress, outcome));
    QFile file(arg.path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(changedSize));
    if (changedSize > content.size()) {
        QVERIFY(file.seek(content.size()));
        QVERIFY(file.write(QByteArray(changedSize - content.size(), 'b')) == changedSize - content.size());
    }
    file.close();
    QVERIFY(outcome.wait());
    QCOMPARE(outcome.calls, 1);
    if (changedSize < content.size()) {
        QVERIFY(outcome.code != 0);
        return;
    }
    QCOMPARE(outcome.code, 0);
    QCOMPARE(fixture_.lastRequest().parts.size(), 1);
    QCOMPARE(fixture_.lastRequest().parts[0].content, content);
}

QObject* NewUploadsTest()
{
    return new UploadsTest;
}

#include "tst_uploads.moc"
