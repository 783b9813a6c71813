#include "ModalAnswerer.h"
#include "TestRegistry.h"

#include "LoopbackService.h"
#include "SavePicture.h"
#include "app/ApplicationKey.h"
#include "app/LKSUpdater.h"
#include "app/LoginDlg.h"
#include "app/MainWindow.h"
#include "app/ProgramStartup.h"
#include "app/SignVerifier.h"
#include "common/foundation/AesCrypto.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/FileHashMaker.h"
#include "common/foundation/FolderHelpers.h"
#include "platform/SystemTray.h"
#include "routes/ServiceRoutes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

QString Fixture(const char* name)
{
    return QStringLiteral(NORVANE_SOURCE_DIR "/tests/foundation/data/") + QLatin1String(name);
}

// One file entry of the version document, as the service publishes it.
QString Entry(const QString& relativePath, const QString& md5)
{
    const QByteArray plain = (QStringLiteral("1|%1|%2").arg(relativePath, md5)).toUtf8();
    return QString::fromLatin1(AesCrypto::Encrypt(plain, AesCrypto::VersionInfoKey).toHex());
}

QString OwnMd5()
{
    return FileHashMaker::GetFileMd5(QCoreApplication::applicationFilePath());
}

QString OwnName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// The updater with the installer's start recorded instead of run.
class RecordingUpdater : public LKSUpdater
{
public:
    QStringList started;

protected:
    bool ExecuteSetup(const QString& path) override
    {
        started << path;
        return true;
    }
};

const QString kDifferent = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kOptionalQuestion = QStringLiteral("Notice: Needs to be updated.\nDo you want to update?");
const QString kForcedQuestion = QStringLiteral(
    "Notice: It must be updated..\nIf you do not update, you should normally use.\nDo you want to update?");
const QString kTerminated =
    QStringLiteral("Error: Application will be terminated because no update has been completed.");
const QString kDownloadFailed = QStringLiteral("Error: Update file download failed.");
const QString kRefused = QStringLiteral("Error: Update file download failed.\nDownload it from our website.");
const QString kNoVersionInfo = QStringLiteral("Error: Don't download version info file.");

QList<LoginDlg*> SignInWindows()
{
    QList<LoginDlg*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* login = qobject_cast<LoginDlg*>(widget))
            found << login;
    }
    return found;
}

bool UpdaterShows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](QWidget* window) { return qobject_cast<LKSUpdater*>(window) && window->isVisible(); });
}

// Tells whether the tray icon was put up while the updater still showed.
class WatchingTray final : public SystemTray
{
public:
    bool IsAvailable() override { return true; }
    void ShowIcon(QSystemTrayIcon& icon) override
    {
        shownWithUpdater << UpdaterShows();
        SystemTray::ShowIcon(icon);
    }

    QList<bool> shownWithUpdater;
};

// What start-up has built and shown while its updater waits, sampled until it is destroyed.
class WaitWatcher : public QObject
{
public:
    WaitWatcher()
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (!UpdaterShows())
                return;
            mainWindowBuilt = mainWindowBuilt || MainWindow::ExistingInstance();
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && !qobject_cast<LKSUpdater*>(window) && !qobject_cast<QDialog*>(window))
                    shown << QString::fromLatin1(window->metaObject()->className());
            }
            for (LoginDlg* login : SignInWindows()) {
                if (login->isVisible())
                    shown << QStringLiteral("LoginDlg");
            }
        });
        timer_.start(5);
    }
    void Stop() { timer_.stop(); }

    bool mainWindowBuilt = false;
    QStringList shown;

private:
    QTimer timer_;
};

} // namespace

class TestUpdater : public QObject
{
    Q_OBJECT

    LoopbackService service_;

    void SetUpdateState(const QJsonObject& versionInfo, const QString& installerName, const QString& installerFile)
    {
        QMutexLocker lock(&service_.stateMutex());
        service_.state().insert(QStringLiteral("update"),
                                QJsonObject{{QStringLiteral("versioninfo"), versionInfo},
                                            {QStringLiteral("installerName"), installerName},
                                            {QStringLiteral("installerFile"), installerFile}});
    }

    void UseUrls(const QString& versionPath, const QString& setupPath)
    {
        qputenv("NORVANE_VERSION_INFO_URL", service_.url(ServiceRole::Auth, versionPath).toString().toUtf8());
        qputenv("NORVANE_SETUP_URL", service_.url(ServiceRole::Auth, setupPath).toString().toUtf8());
        CreateEditionConfig();
    }

    // Runs an updater to its end: the result, the boxes it showed and the installers it started.
    int Run(const QList<int>& answers, QStringList& boxes, QStringList& started)
    {
        ModalAnswerer answerer(answers);
        RecordingUpdater updater;
        QSignalSpy finished(&updater, &QDialog::finished);
        updater.show();
        if (!finished.wait(20000))
            return -100;
        boxes = answerer.seen;
        started = updater.started;
        return updater.result();
    }

private slots:
    void initTestCase()
    {
        RegisterServiceRoutes(service_);
        // Redirects the rest of the path to plain http on the same address.
        service_.route(ServiceRole::Auth, "GET", QStringLiteral("/to-http/(.*)"),
                       [this](const RecordedRequest&, const QStringList& captures, ServiceReply& reply) {
                           QUrl target = service_.url(ServiceRole::Auth, QLatin1Char('/') + captures.value(0));
                           target.setScheme(QStringLiteral("http"));
                           reply.status = 302;
                           reply.headers.insert("Location", target.toEncoded());
                       });
        QVERIFY(service_.start());
        ProgramStartup::TrustExtraCaFile(LoopbackService::caFile());
        const auto key = OpenApplicationKey();
        key->setValue(QStringLiteral("CodeSigningCaFile"), Fixture("test-ca.pem"));
        key->setValue(QStringLiteral("AcceptedPublisher"), QStringLiteral("Norvane Test Publisher"));
        LKSUpdater::delays = {0, 10, 5000};
    }

    void cleanupTestCase()
    {
        service_.stop();
        qunsetenv("NORVANE_VERSION_INFO_URL");
        qunsetenv("NORVANE_SETUP_URL");
        CreateEditionConfig();
        OpenApplicationKey()->remove(QStringLiteral("AcceptedPublisher"));
    }

    void outcomes_data()
    {
        QTest::addColumn<QString>("force");       // "updateforce" as JSON text; empty: absent
        QTest::addColumn<QStringList>("entries"); // "path|md5"
        QTest::addColumn<QString>("setupName");
        QTest::addColumn<QString>("installer"); // fixture served as the installer; empty: none
        QTest::addColumn<QString>("setupPath"); // path of the setup URL on the service
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("started");

        const QString own = OwnName() + QLatin1Char('|');
        const QList<int> yes{QMessageBox::Yes};
        const QList<int> no{QMessageBox::No};
        const QString setup = QStringLiteral("/app/PALVEXSetup.exe");
        const QString name = QStringLiteral("PALVEXSetup.exe");

        QTest::newRow("versions equal") << "" << QStringList{own + OwnMd5()} << name << "signed.exe" << setup
                                        << QList<int>{} << 0 << QStringList{} << false;
        QTest::newRow("listed file missing locally")
            << "" << QStringList{QStringLiteral("absent.dll|") + kDifferent} << name << "signed.exe" << setup
            << QList<int>{} << 0 << QStringList{} << false;
        QTest::newRow("digest in upper case differs")
            << "" << QStringList{own + OwnMd5().toUpper()} << name << "signed.exe" << setup << no << 0
            << QStringList{kOptionalQuestion} << false;
        QTest::newRow("optional update declined") << "" << QStringList{own + kDifferent} << name << "signed.exe"
                                                  << setup << no << 0 << QStringList{kOptionalQuestion} << false;
        QTest::newRow("update force 2 is optional") << "2" << QStringList{own + kDifferent} << name << "signed.exe"
                                                    << setup << no << 0 << QStringList{kOptionalQuestion} << false;
        QTest::newRow("optional update accepted") << "0" << QStringList{own + kDifferent} << name << "signed.exe"
                                                  << setup << yes << 1 << QStringList{kOptionalQuestion} << true;
        QTest::newRow("forced update refused") << "1" << QStringList{own + kDifferent} << name << "signed.exe" << setup
                                               << no << 1 << QStringList{kForcedQuestion, kTerminated} << false;
        QTest::newRow("forced update accepted") << "1" << QStringList{own + kDifferent} << name << "signed.exe" << setup
                                                << yes << 1 << QStringList{kForcedQuestion} << true;
        QTest::newRow("download fails") << "" << QStringList{own + kDifferent} << name << "" << setup << yes << 0
                                        << QStringList{kOptionalQuestion, kDownloadFailed} << false;
        QTest::newRow("forced download fails") << "1" << QStringList{own + kDifferent} << name << "" << setup << yes
                                               << 1 << QStringList{kForcedQuestion, kTerminated} << false;
        QTest::newRow("bad signature") << "" << QStringList{own + kDifferent} << name << "tampered.exe" << setup << yes
                                       << 0 << QStringList{kOptionalQuestion, kRefused} << false;
        QTest::newRow("unsigned installer, forced")
            << "1" << QStringList{own + kDifferent} << name << "unsigned.exe" << setup << yes << 1
            << QStringList{kForcedQuestion, kRefused} << false;
        QTest::newRow("setup name is a path")
            << "" << QStringList{own + kDifferent} << "../x.exe"
            << "signed.exe" << setup << yes << 0 << QStringList{kOptionalQuestion, kDownloadFailed} << false;
        QTest::newRow("setup name with backslash")
            << "" << QStringList{own + kDifferent} << "..\\x.exe"
            << "signed.exe" << setup << yes << 0 << QStringList{kOptionalQuestion, kDownloadFailed} << false;
        QTest::newRow("installer not an exe, msi or dll")
            << "" << QStringList{own + kDifferent} << "PALVEXSetup.txt"
            << "signed.exe"
            << "/app/PALVEXSetup.txt" << yes << 0 << QStringList{kOptionalQuestion, kRefused} << false;
        QTest::newRow("https to http redirect refused")
            << "" << QStringList{own + kDifferent} << name << "signed.exe"
            << "/to-http" + setup << yes << 0 << QStringList{kOptionalQuestion, kDownloadFailed} << false;
        QTest::newRow("entry that is not a triple")
            << "" << QStringList{QStringLiteral("only-a-path")} << name << "signed.exe" << setup << QList<int>{} << 0
            << QStringList{kNoVersionInfo} << false;
        QTest::newRow("empty file list") << "" << QStringList{} << name << "signed.exe" << setup << QList<int>{} << 0
                                         << QStringList{} << false;
    }
    void outcomes()
    {
        QFETCH(QString, force);
        QFETCH(QStringList, entries);
        QFETCH(QString, setupName);
        QFETCH(QString, installer);
        QFETCH(QString, setupPath);
        QFETCH(QList<int>, answers);
        QFETCH(int, result);
        QFETCH(QStringList, boxes);
        QFETCH(bool, started);

        QJsonArray files;
        for (const QString& e : qAsConst(entries)) {
            const int bar = e.indexOf(QLatin1Char('|'));
            const QString data = bar < 0 ? QString::fromLatin1(AesCrypto::Encrypt(e.toUtf8(), 2).toHex())
                                         : Entry(e.left(bar), e.mid(bar + 1));
            files.append(QJsonObject{{QStringLiteral("data1"), data}});
        }
        QJsonObject info{{QStringLiteral("setupname"), setupName},
                         {QStringLiteral("count"), files.size()},
                         {QStringLiteral("filelist"), files}};
        if (!force.isEmpty())
            info.insert(QStringLiteral("updateforce"), force.toInt());
        const QString served = QFileInfo(setupPath).fileName();
        SetUpdateState(QJsonObject{{QStringLiteral("updateinfo"), info}}, served,
                       installer.isEmpty() ? QString() : Fixture(qPrintable(installer)));
        UseUrls(QStringLiteral("/app/VersionInfo.dat"), setupPath);
        const QString cache = GetCacheRootDir();
        QFile::remove(cache + QLatin1Char('/') + served);

        QStringList shown;
        QStringList starts;
        QCOMPARE(Run(answers, shown, starts), result);
        QCOMPARE(shown, boxes);
        const QString expectedPath = cache + QLatin1Char('/') + setupName;
        QCOMPARE(starts, started ? QStringList{expectedPath} : QStringList{});
        // Only an accepted installer stays; nothing is ever written outside the cache folder.
        QCOMPARE(QFile::exists(expectedPath), started);
        QVERIFY(!QFile::exists(QFileInfo(cache).absolutePath() + QStringLiteral("/x.exe")));
    }

    void demoDataSaysUpToDate()
    {
        LoopbackService demo;
        QVERIFY(demo.loadDemoData(LoopbackService::defaultDemoData()));
        RegisterServiceRoutes(demo);
        QVERIFY(demo.start());
        qputenv("NORVANE_VERSION_INFO_URL",
                demo.url(ServiceRole::Auth, QStringLiteral("/app/VersionInfo.dat")).toEncoded());
        CreateEditionConfig();
        QStringList shown;
        QStringList starts;
        QCOMPARE(Run({}, shown, starts), 0);
        QCOMPARE(shown, QStringList{});
        QCOMPARE(demo.requests().size(), 1);
        demo.stop();
    }

    // The sign-in window and the main window are built while the updater waits; they show, and the tray
    // icon comes up, only when start-up goes on.
    void signInWindowFollowsTheUpdater_data()
    {
        QTest::addColumn<QString>("md5");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("up to date") << OwnMd5() << QList<int>{} << int(ProgramStartup::kContinue);
        QTest::newRow("forced update refused") << kDifferent << QList<int>{QMessageBox::No, QMessageBox::Ok} << 0;
    }

    void signInWindowFollowsTheUpdater()
    {
        QFETCH(QString, md5);
        QFETCH(QList<int>, answers);
        QFETCH(int, exitCode);
        const QJsonArray files{QJsonObject{{QStringLiteral("data1"), Entry(OwnName(), md5)}}};
        SetUpdateState(QJsonObject{{QStringLiteral("updateinfo"),
                                    QJsonObject{{QStringLiteral("setupname"), QStringLiteral("PALVEXSetup.exe")},
                                                {QStringLiteral("updateforce"), 1},
                                                {QStringLiteral("filelist"), files}}}},
                       QStringLiteral("PALVEXSetup.exe"), Fixture("signed.exe"));
        UseUrls(QStringLiteral("/app/VersionInfo.dat"), QStringLiteral("/app/PALVEXSetup.exe"));
        WatchingTray tray;
        SystemTray::Replace(&tray);
        const LKSUpdaterDelays kept = LKSUpdater::delays;
        LKSUpdater::delays.firstCheckMs = 200;
        ModalAnswerer answerer(answers);
        {
            ProgramStartup startup;
            WaitWatcher watcher;
            QCOMPARE(startup.Start(), exitCode);
            watcher.Stop();
            // The main window is built in the wait, but nothing of it shows before the check has
            // passed: no window, no tray icon.
            QVERIFY(watcher.mainWindowBuilt);
            QCOMPARE(watcher.shown, QStringList());
            const QList<LoginDlg*> windows = SignInWindows();
            if (exitCode == ProgramStartup::kContinue) {
                QCOMPARE(windows.size(), 1);
                QVERIFY(windows.first()->isVisible());
                QCOMPARE(windows.first(), MainWindow::ExistingInstance()->GetLoginDlg());
                QCOMPARE(tray.shownWithUpdater, QList<bool>{false});
                startup.Finish(0);
            } else {
                QVERIFY(!MainWindow::ExistingInstance());
                for (LoginDlg* window : windows)
                    QVERIFY(!window->isVisible());
                QCOMPARE(tray.shownWithUpdater, QList<bool>());
            }
        }
        LKSUpdater::delays = kept;
        SystemTray::Replace(nullptr);
        QCOMPARE(answerer.seen.size(), answers.size());
        QTRY_VERIFY_WITH_TIMEOUT(SignInWindows().isEmpty(), 2000);
    }

    void versionInfoUnreachableGivesUpAfterSixTries()
    {
        UseUrls(QStringLiteral("/app/NoSuchDocument.dat"), QStringLiteral("/app/PALVEXSetup.exe"));
        service_.clearRequests();
        QStringList shown;
        QStringList starts;
        QCOMPARE(Run({}, shown, starts), 0);
        QCOMPARE(shown, QStringList{kNoVersionInfo});
        int gets = 0;
        const auto requests = service_.requests();
        for (const RecordedRequest& r : requests)
            gets += r.path == "/app/NoSuchDocument.dat";
        QCOMPARE(gets, 6);
    }

    void versionInfoOverHttpIsRefused()
    {
        qputenv("NORVANE_VERSION_INFO_URL", "http://127.0.0.1:1/app/VersionInfo.dat");
        CreateEditionConfig();
        service_.clearRequests();
        QStringList shown;
        QStringList starts;
        QCOMPARE(Run({}, shown, starts), 0);
        QCOMPARE(shown, QStringList{kNoVersionInfo});
        QVERIFY(service_.requests().isEmpty());
    }

    void versionDocumentFields_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("setupName");
        QTest::addColumn<uint>("force");
        QTest::addColumn<int>("files");
        QTest::newRow("full") << QByteArray(R"({"updateinfo":{"setupname":"S.exe","updateforce":1,"count":2,)"
                                            R"("filelist":[{"data1":"aa"},{"data1":"bb"}]}})")
                              << "S.exe" << 1u << 2;
        QTest::newRow("force absent") << QByteArray(R"({"updateinfo":{"setupname":"S.exe"}})") << "S.exe" << 0u << 0;
        QTest::newRow("not JSON") << QByteArray("<html>") << "" << 0u << 0;
        QTest::newRow("no updateinfo") << QByteArray(R"({"other":{}})") << "" << 0u << 0;
    }
    void versionDocumentFields()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, setupName);
        QFETCH(uint, force);
        QFETCH(int, files);
        LKSUpdater updater;
        QVERIFY(updater.ParsingVersionInfo(body));
        QCOMPARE(updater.SetupName(), setupName);
        QCOMPARE(updater.UpdateForce(), force);
        QCOMPARE(updater.FileList().size(), files);
        QVERIFY(!updater.ParsingVersionInfo(QByteArray()));
    }

    void escapeIsIgnoredWhileChecking()
    {
        LKSUpdater::delays.firstCheckMs = 100000;
        LKSUpdater updater;
        updater.show();
        QTest::keyClick(&updater, Qt::Key_Escape);
        updater.reject();
        QVERIFY(updater.isVisible());
        QCOMPARE(updater.CurrentState(), int(LKSUpdater::Initialised));
        SavePicture(&updater, QStringLiteral("updater"));
        LKSUpdater::delays.firstCheckMs = 0;
    }

    void signerMustMatchExactly_data()
    {
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("passes");
        QTest::newRow("accepted signer") << "Norvane Test Publisher"
                                         << "signed.exe" << true;
        QTest::newRow("other signer") << "QUORLIND Co., Ltd."
                                      << "signed.exe" << false;
        QTest::newRow("case differs") << "norvane test publisher"
                                      << "signed.exe" << false;
        QTest::newRow("issuer name never counts") << "Norvane Test CA"
                                                  << "signed.exe" << false;
        QTest::newRow("unsigned") << "Norvane Test Publisher"
                                  << "unsigned.exe" << false;
        QTest::newRow("tampered") << "Norvane Test Publisher"
                                  << "tampered.exe" << false;
    }
    void signerMustMatchExactly()
    {
        QFETCH(QString, accepted);
        QFETCH(QString, file);
        QFETCH(bool, passes);
        const auto key = OpenApplicationKey();
        key->setValue(QStringLiteral("AcceptedPublisher"), accepted);
        QCOMPARE(CheckSetupSignature(Fixture(qPrintable(file))), passes);
        key->setValue(QStringLiteral("AcceptedPublisher"), QStringLiteral("Norvane Test Publisher"));
    }

    void extensionDecidesBeforeTheSignature()
    {
        QTemporaryDir dir;
        for (const char* name : {"SETUP.EXE", "setup.msi", "setup.dll", "setup.txt", "setup", "setup."}) {
            const QString path = dir.filePath(QLatin1String(name));
            QVERIFY(QFile::copy(Fixture("signed.exe"), path));
            const QString suffix = QFileInfo(path).suffix().toLower();
            const bool allowed =
                suffix == QLatin1String("exe") || suffix == QLatin1String("msi") || suffix == QLatin1String("dll");
            QCOMPARE(CheckSetupSignature(path), allowed);
        }
    }
};

NORVANE_REGISTER_TEST(TestUpdater);
#include "tst_updater.moc"
