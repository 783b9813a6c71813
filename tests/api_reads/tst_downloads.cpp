/*
 * Drives get_file against the local service and checks the code, the number of callbacks, the
 * request sent and what remains in the target folder. start() hands over the argument, the
 * progress state and the Outcome; download() adds the wait for the callback. init() gives each
 * test an empty temporary folder, a new API object and cleared progress, so leftovers() sees only
 * what that test wrote. Error cases are staged with canned answers, delays, held replies or a
 * lowered file size limit.
 */
#include "ApiTestSupport.h"
#include "ReadTests.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

// Downloads land under their name only when complete; a failure, a cancel or a write error leaves
// nothing behind and reaches the caller once.
namespace {

struct Progress
{
    int reports = 0;
    // -1 is no possible byte count, so it marks that no report has come.
    qint64 lastDone = -1;
    qint64 lastTotal = 0;
    bool cancelFirst = false;
    QString fileName;
};

// get_file receives this function as a void pointer, so the compiler cannot check the signature:
// it must match the one that get_file calls it with.
void OnProgress(void* context, QString fileName, qint64 done, qint64 total, bool* cancel)
{
    auto* p = static_cast<Progress*>(context);
    ++p->reports;
    p->lastDone = done;
    p->lastTotal = total;
    p->fileName = fileName;
    if (p->cancelFirst)
        *cancel = true;
}

// The demo data's welcome note, attached to post 3001 of team 10.
get_file_Arg WelcomeNote(const QString& path)
{
    return With<get_file_Arg>([&](get_file_Arg& a) {
        a.team = 10;
        a.id = QStringLiteral("f-welcome");
        a.feed = 3001;
        a.path = path;
    });
}

// Lowers the size limit of files this process writes, for as long as it lives.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Without this a write beyond the limit would end the process by SIGXFSZ; with the signal
        // ignored the write fails with an error instead. It has to come before the limit is
        // lowered.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = saved_;
        // Only the soft limit changes. The hard limit stays, which lets the destructor raise the
        // soft one again without privileges.
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

} // namespace

class DownloadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(fixture_.start()); }
    void init();
    void cleanupTestCase() { fixture_.service.stop(); }

    void completeDownload();
    void messageWinsOverPost();
    void preconditions();
    void failedStatusLeavesNothing();
    void failureKeepsAnOlderFile();
    void cancelOnFirstProgress();
    void unwritableFolder();
    void writeErrorIsCode3();
    void timeOutIsCode11();
    void droppedWithItsObject();

private:
    bool start(const get_file_Arg& arg, Outcome& outcome);
    bool download(const get_file_Arg& arg, Outcome& outcome);
    // Hidden files are included so that a partial file with a leading dot would also show up.
    QStringList leftovers() const { return QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden); }
    QString target() const { return dir_->filePath(QStringLiteral("note.txt")); }

    ServiceFixture fixture_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Norvaneapi> api_;
    Progress progress_;
};

void DownloadTest::init()
{
    fixture_.reset();
    dir_ = std::make_unique<QTemporaryDir>();
    api_ = std::make_unique<Norvaneapi>();
    progress_ = Progress();
}

bool DownloadTest::start(const get_file_Arg& arg, Outcome& outcome)
{
    // The address of the Outcome goes out as the context of the callback, so it must stay alive
    // until the callback has come or api_ is gone.
    return api_->get_file(arg, &progress_, reinterpret_cast<void*>(&OnProgress), &outcome, CallbackOf<get_file_Ret>());
}

bool DownloadTest::download(const get_file_Arg& arg, Outcome& outcome)
{
    // An argument that get_file refuses is not waited for; otherwise the wait runs the event loop
    // for up to kWaitMs.
    return start(arg, outcome) && QTest::qWaitFor([&] { return outcome.callbacks > 0; }, kWaitMs);
}

void DownloadTest::completeDownload()
{
    Outcome outcome;
    QVERIFY(download(WelcomeNote(target()), outcome));
    QCOMPARE(outcome.code, 0);
    QFile file(target());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Welcome to Norvane.\n"));
    QCOMPARE(leftovers(), QStringList{QStringLiteral("note.txt")});
    QVERIFY(progress_.reports > 0);
    // The note is 20 bytes long including its line end, so the last report has to reach the full
    // size.
    QCOMPARE(progress_.lastDone, qint64(20));
    QCOMPARE(progress_.fileName, target());
    const RecordedRequest request = fixture_.lastRequest();
    QCOMPARE(int(request.role), int(ServiceRole::File));
    QCOMPARE(request.path, QByteArray("/v3/file/10/f-welcome"));
    QCOMPARE(request.query, QByteArray("feed=3001"));
    QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer tok"));
}

void DownloadTest::messageWinsOverPost()
{
    get_file_Arg arg = WelcomeNote(target());
    // The post id 3001 set by WelcomeNote() stays in the argument, yet only msg may appear in the
    // query.
    arg.msg = 9002;
    arg.id = QStringLiteral("f icons");
    fixture_.answer(ServiceRole::File, "GET", 200, "icons");
    Outcome outcome;
    QVERIFY(download(arg, outcome));
    QCOMPARE(outcome.code, 0);
    QCOMPARE(fixture_.lastRequest().path, QByteArray("/v3/file/10/f%20icons"));
    QCOMPARE(fixture_.lastRequest().query, QByteArray("msg=9002"));
}

void DownloadTest::preconditions()
{
    Outcome outcome;
    get_file_Arg arg = WelcomeNote(target());
    arg.team = 0;
    QVERIFY(!start(arg, outcome));
    arg = WelcomeNote(target());
    arg.id.clear();
    QVERIFY(!start(arg, outcome));
    arg = WelcomeNote(target());
    arg.feed = 0;
    QVERIFY(!start(arg, outcome));
    Norvaneapi::SetAccessToken(QString());
    QVERIFY(!start(WelcomeNote(target()), outcome));
    // A refused argument returns false without any callback, unlike the unwritable folder, where
    // start() also returns false but the callback comes once with code 3.
    QCOMPARE(outcome.callbacks, 0);
    QVERIFY(fixture_.service.requests().isEmpty());
    QVERIFY(leftovers().isEmpty());
}

void DownloadTest::failedStatusLeavesNothing()
{
    get_file_Arg arg = WelcomeNote(target());
    arg.id = QStringLiteral("no-such-file");
    Outcome outcome;
    QVERIFY(download(arg, outcome));
    QCOMPARE(outcome.code, 404);
    QVERIFY(leftovers().isEmpty());
}

void DownloadTest::failureKeepsAnOlderFile()
{
    QFile old(target());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();
    fixture_.answer(ServiceRole::File, "GET", 500, "partial body");
    Outcome outcome;
    QVERIFY(download(WelcomeNote(target()), outcome));
    QCOMPARE(outcome.code, 500);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("kept"));
    QCOMPARE(leftovers(), QStringList{QStringLiteral("note.txt")});
}

void DownloadTest::cancelOnFirstProgress()
{
    progress_.cancelFirst = true;
    Outcome outcome;
    QVERIFY(download(WelcomeNote(target()), outcome));
    QCOMPARE(outcome.code, 6);
    QCOMPARE(progress_.reports, 1);
    QCOMPARE(outcome.callbacks, 1);
    QVERIFY(leftovers().isEmpty());
}

void DownloadTest::unwritableFolder()
{
    Outcome outcome;
    QVERIFY(!start(WelcomeNote(dir_->filePath(QStringLiteral("missing/note.txt"))), outcome));
    // Compared without waiting: the callback has run by the time start() returns.
    QCOMPARE(outcome.callbacks, 1);
    QCOMPARE(outcome.code, 3);
    QVERIFY(fixture_.service.requests().isEmpty());
}

void DownloadTest::writeErrorIsCode3()
{
    // 256 KiB against a limit of 4096 bytes, so the file cannot be written in full.
    fixture_.answer(ServiceRole::File, "GET", 200, QByteArray(256 * 1024, 'x'));
    const FileSizeLimit limit(4096);
    Outcome outcome;
    QVERIFY(download(WelcomeNote(target()), outcome));
    QCOMPARE(outcome.code, 3);
    QVERIFY(leftovers().isEmpty());
}

void DownloadTest::timeOutIsCode11()
{
    Norvaneapi::SetRequestTimeouts(200, 200);
    ServiceFault hold;
    hold.delayMs = 1500;
    fixture_.service.setFault(ServiceRole::File, "GET", QStringLiteral(".*"), hold);
    Outcome outcome;
    const bool done = download(WelcomeNote(target()), outcome);
    // Restored before done is verified, because a failed QVERIFY returns at once and would leave
    // the 200 ms limit to later tests.
    Norvaneapi::SetRequestTimeouts(10000, 10000);
    QVERIFY(done);
    QCOMPARE(outcome.code, 11);
    QCOMPARE(fixture_.service.requests().size(), 1); // never re-issued
    QVERIFY(leftovers().isEmpty());
}

void DownloadTest::droppedWithItsObject()
{
    ServiceFault hold;
    hold.hold = true;
    fixture_.service.setFault(ServiceRole::File, "GET", QStringLiteral(".*"), hold);
    Outcome outcome;
    QVERIFY(start(WelcomeNote(target()), outcome));
    // Waits until the request has arrived, so that the object is destroyed with its transfer under
    // way and not before it began.
    QTRY_COMPARE(fixture_.service.requests().size(), 1);
    api_.reset();
    QTRY_VERIFY(leftovers().isEmpty());
    // The late reply is let go only now, and must not reach the Outcome.
    fixture_.service.releaseHeld();
    QCOMPARE(outcome.callbacks, 0);
}

QObject* NewDownloadTest()
{
    return new DownloadTest;
}

#include "tst_downloads.moc"
