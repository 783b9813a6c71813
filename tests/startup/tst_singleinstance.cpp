#include "ModalAnswerer.h"
#include "TestRegistry.h"

#include "SavePicture.h"
#include "app/ApplicationKey.h"
#include "app/LKSUpdater.h"
#include "app/LoginDlg.h"
#include "app/MainWindow.h"
#include "app/ProgramStartup.h"
#include "common/foundation/EditionConfig.h"
#include "custom/CustomData.h"
#include "platform/Registry.h"
#include "platform/SingleInstance.h"
#include "platform/SystemTray.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

class FakeTray final : public SystemTray
{
public:
    bool available = true;
    bool required = false;
    bool IsAvailable() override { return available; }
    bool IsRequired() override { return required; }
};

const QString kAppId = QStringLiteral("{norvane-startup-test}");

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

    FakeTray tray_;
    // How long the key's file stays locked when the start waits for it.
    static constexpr int heldBoundMs = 3000;

private slots:
    void initTestCase()
    {
        SystemTray::Replace(&tray_);
        CreateEditionConfig();
        CustomData::RegisterMaker();
        // Start-up goes straight on: nothing to fetch.
        GetEditionConfig()->updateCheckEnabled = false;
        LKSUpdater::delays.firstCheckMs = 0;
    }

    void cleanupTestCase()
    {
        SystemTray::Replace(nullptr);
        CreateEditionConfig();
    }

    void secondInstanceHandsOver()
    {
        SingleInstance first(kAppId);
        QVERIFY(first.Acquire());
        SingleInstance second(kAppId);
        QVERIFY(!second.Acquire());
        QSignalSpy messages(&first, &SingleInstance::sig_Message);
        QVERIFY(second.NotifyRunning(3024, 2000));
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 2000);
        QCOMPARE(messages.first().first().toInt(), 3024);
        first.Release();
        QVERIFY(second.Acquire());
    }

    void nobodyListeningIsReported()
    {
        SingleInstance alone(kAppId);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!alone.NotifyRunning(3024, 200));
        QVERIFY(clock.elapsed() < 2000);
    }

    void lockOfAGoneProcessIsTakenOver()
    {
        // A lock file as a crashed instance leaves it: the process it names does not exist any more.
        QProcess gone;
        gone.start(QStringLiteral("true"), QStringList());
        QVERIFY(gone.waitForFinished());
        const qint64 deadPid = gone.processId() ? gone.processId() : 999999;
        SingleInstance instance(kAppId);
        QFile lock(instance.LockPath());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
                   QHostInfo::localHostName().toUtf8() + '\n');
        lock.close();
        QVERIFY(instance.Acquire());
    }

    void unusableNameFailsClosed()
    {
        SingleInstance bad(QStringLiteral("../escape"));
        QVERIFY(!bad.Acquire());
        QVERIFY(bad.LockPath().isEmpty());
    }

    void noTrayEndsWithOne()
    {
        tray_.available = false;
        tray_.required = true;
        ModalAnswerer answerer({QMessageBox::Ok});
        {
            ProgramStartup startup;
            QCOMPARE(startup.Start(), 1);
        }
        QCOMPARE(answerer.seen, QStringList{QStringLiteral("ERROR: Can't support tray icon.")});
        QVERIFY(!MainWindow::ExistingInstance());
        tray_.available = true;
        tray_.required = false;
    }

    // A desktop without a notification area is normal: the program starts, says so once, and closing
    // its window only minimises it, since no tray icon could bring it back.
    void noTrayStartsWithOneNotice()
    {
        // As at the program's start: no icon yet.
        QApplication::setWindowIcon(QIcon());
        tray_.available = false;
        ModalAnswerer answerer({QMessageBox::Ok});
        ProgramStartup startup;
        QCOMPARE(startup.Start(), ProgramStartup::kContinue);
        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY2(answerer.seen.first().contains(QStringLiteral("runs without a tray icon")),
                 qPrintable(answerer.seen.first()));
        // The notice comes before the first window and shows the program's icon all the same.
        QCOMPARE(answerer.programIcon, QList<bool>{true});
        MainWindow* window = MainWindow::ExistingInstance();
        QVERIFY(window);
        window->show();
        window->close();
        QVERIFY(window->isVisible());
        QVERIFY(window->isMinimized());
        tray_.available = true;
        window->close();
        QVERIFY(!window->isVisible());
        startup.Finish(0);
        QCOMPARE(answerer.seen.size(), 1);
    }

    // The program started a second time hands over to this one and ends at once; this one brings its
    // sign-in window back.
    void secondProgramStartBringsSignInForward()
    {
        ProgramStartup startup;
        QCOMPARE(startup.Start(), ProgramStartup::kContinue);
        MainWindow* window = MainWindow::ExistingInstance();
        QVERIFY(window);
        QPointer<LoginDlg> login = window->GetLoginDlg();
        QVERIFY(login && login->isVisible());
        QCOMPARE(login->windowTitle(), LoginDlg::WindowTitle());
        // Every top-level window shows the program's own icon, set once on the application.
        const QIcon icon = QApplication::windowIcon();
        // The resource's pictures from 16 to 128 pixels; the 256-pixel one, three quarters of what
        // each window would hand the window system, stays out.
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
        QCOMPARE(login->windowIcon().cacheKey(), icon.cacheKey());
        QCOMPARE(window->windowIcon().cacheKey(), icon.cacheKey());
        window->WaitForMainHandle();
        QVERIFY(OpenApplicationKey()->contains(QStringLiteral("mainHandle")));
        SavePicture(login, QStringLiteral("startup-signin"));
        login->hide();

        QProcess second;
        second.start(QStringLiteral(NORVANE_PROGRAM), QStringList());
        QVERIFY(second.waitForStarted());
        // The hand-over reaches this process while it waits for the other to end.
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 5000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(window->GetLoginDlg() && window->GetLoginDlg()->isVisible(), 2000);

        QCOMPARE(startup.Finish(7), 7);
        QVERIFY(!MainWindow::ExistingInstance());
        QVERIFY(!OpenApplicationKey()->contains(QStringLiteral("mainHandle")));
    }

    // Each sign-in window (after a log-out, from the tray) records the running window's handle; the
    // same handle again leaves the key's file alone, since writing it syncs the disk.
    void sameHandleLeavesTheApplicationKey()
    {
        ProgramStartup startup;
        QCOMPARE(startup.Start(), ProgramStartup::kContinue);
        MainWindow* window = MainWindow::ExistingInstance();
        QVERIFY(window);
        window->WaitForMainHandle();
        const QVariant handle = OpenApplicationKey()->value(QStringLiteral("mainHandle"));
        QVERIFY(handle.isValid());
        struct stat before = {};
        QCOMPARE(::stat(QFile::encodeName(RegistryFilePath()).constData(), &before), 0);
        for (int i = 0; i < 2; ++i) {
            window->GetLoginDlg()->hide();
            window->ShowLogin();
            QVERIFY(window->GetLoginDlg() && window->GetLoginDlg()->isVisible());
        }
        window->WaitForMainHandle();
        struct stat after = {};
        QCOMPARE(::stat(QFile::encodeName(RegistryFilePath()).constData(), &after), 0);
        // A rewrite may get the old inode number back, so its change time tells.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_ctim.tv_sec, before.st_ctim.tv_sec);
        QCOMPARE(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
        QCOMPARE(OpenApplicationKey()->value(QStringLiteral("mainHandle")), handle);
        QCOMPARE(startup.Finish(0), 0);
        QVERIFY(!OpenApplicationKey()->contains(QStringLiteral("mainHandle")));
    }

    // Recording the handle syncs the key's file, which another program may hold locked a while: the
    // sign-in window shows without waiting for it, and the handle is in the file once it is free.
    void signInWindowDoesNotWaitForTheApplicationKey()
    {
        const QString keyLock = RegistryFilePath() + QStringLiteral(".lock");
        auto held = std::make_unique<QLockFile>(keyLock);
        QVERIFY(held->tryLock(0));
        std::mutex mutex;
        std::condition_variable changed;
        bool shown = false;
        bool releasedFirst = false;
        // Frees the file once the window shows, or after the bound if the start waits for the file.
        std::thread holder([&] {
            std::unique_lock<std::mutex> lock(mutex);
            releasedFirst = !changed.wait_for(lock, std::chrono::milliseconds(heldBoundMs), [&] { return shown; });
            held.reset();
        });
        ProgramStartup startup;
        const int started = startup.Start();
        {
            std::lock_guard<std::mutex> lock(mutex);
            shown = true;
        }
        changed.notify_one();
        holder.join();
        QCOMPARE(started, ProgramStartup::kContinue);
        QVERIFY(!releasedFirst);
        MainWindow* window = MainWindow::ExistingInstance();
        QVERIFY(window && window->GetLoginDlg() && window->GetLoginDlg()->isVisible());
        window->WaitForMainHandle();
        QCOMPARE(OpenApplicationKey()->value(QStringLiteral("mainHandle")).toUInt(), quint32(window->winId()));
        QCOMPARE(startup.Finish(0), 0);
        QVERIFY(!OpenApplicationKey()->contains(QStringLiteral("mainHandle")));
    }

    void translationFallsBackToEnglish()
    {
        QTranslator translator;
        QVERIFY(ProgramStartup::LoadTranslation(translator, QStringLiteral("ko")));
        QVERIFY(ProgramStartup::LoadTranslation(translator, QStringLiteral("xx-YY")));
    }
};

NORVANE_REGISTER_TEST(TestSingleInstance);
#include "tst_singleinstance.moc"
