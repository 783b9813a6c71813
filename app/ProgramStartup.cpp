#include "ProgramStartup.h"

#include "ApplicationKey.h"
#include "LKSUpdater.h"
#include "LoginDlg.h"
#include "MainWindow.h"
#include "api/Norvaneapi.h"
#include "api/TlsTrust.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/foundation/ProgramIcon.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/ScreenFit.h"
#include "platform/SingleInstance.h"
#include "platform/SystemTray.h"
#include "platform/WindowGraphics.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QLayout>
#include <QLocale>
#include <QMessageBox>
#include <QSslCertificate>
#include <QTimer>

const char* const ProgramStartup::kVersion = "3.6.3.6";

ProgramStartup::ProgramStartup() = default;

ProgramStartup::~ProgramStartup() = default;

int ProgramStartup::Start()
{
    const EditionConfig* edition = GetEditionConfig();
    QApplication::setApplicationVersion(QLatin1String(kVersion));
    QApplication::setOrganizationName(edition->GetFirmName());
    QApplication::setApplicationName(edition->GetProductName());
    LoadLogSettings();
    WriteLog(1, QStringLiteral("start"), "%s", kVersion);
    // The API library reads no environment: it learns the service's port from here, and its extra
    // trust once the updater shows.
    Norvaneapi::SetServicePort(edition->GetServicePort());
    record_ = OpenApplicationKey();

    for (int (ProgramStartup::*step)() : {&ProgramStartup::HandOffToRunningInstance, &ProgramStartup::CheckSystemTray,
                                          &ProgramStartup::InstallTranslation, &ProgramStartup::RunUpdater}) {
        const int exitCode = (this->*step)();
        if (exitCode != kContinue)
            return exitCode;
    }

    ScreenFit::Install();
    MainWindow* window = MainWindow::GetInstance();
    QObject::connect(instance_.get(), &SingleInstance::sig_Message, window, &MainWindow::OnWindowMessage);
    window->ShowLogin(preparedLoginDlg_.release());
    return kContinue;
}

void ProgramStartup::ApplyWindowIcon()
{
    // The one place of the window icon: every top-level window takes it from the application.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(ProgramWindowIcon());
}

int ProgramStartup::HandOffToRunningInstance()
{
    instance_ = std::make_unique<SingleInstance>(GetEditionConfig()->GetAppGuid());
    if (instance_->Acquire())
        return kContinue;
    // Another instance holds the lock (or it could not be taken): hand over to it and leave.
    if (!instance_->NotifyRunning(MainWindow::kShowMainMessage, handOffTimeoutMs))
        WriteLog(1, QStringLiteral("ProgramStartup::HandOffToRunningInstance"), "No running instance answered");
    instance_.reset();
    WriteLog(1, QStringLiteral("Terminated because of a mutex"), "%s", kVersion);
    return 0;
}

int ProgramStartup::CheckSystemTray()
{
    SystemTray& tray = SystemTray::Current();
    if (tray.IsAvailable())
        return kContinue;
    // These boxes come before the updater's window.
    ApplyWindowIcon();
    if (tray.IsRequired()) {
        QMessageBox::critical(nullptr, tr("ERROR"), tr("Can't support tray icon."), QMessageBox::Ok);
        return 1;
    }
    // Many desktops have no notification area: the program runs on with its window in the task bar.
    WriteLog(1, QStringLiteral("ProgramStartup::CheckSystemTray"), "No system tray: running without a tray icon");
    QMessageBox::information(nullptr, QApplication::applicationName(),
                             tr("This desktop has no notification area, so %0 runs without a tray icon. Its main "
                                "window stays in the task bar; closing it minimises it.")
                                 .arg(QApplication::applicationName()),
                             QMessageBox::Ok);
    return kContinue;
}

int ProgramStartup::InstallTranslation()
{
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("맑은 고딕"));
    font.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(font);
    if (!LoadTranslation(translator_, QLocale::system().bcp47Name()))
        return 0;
    QCoreApplication::installTranslator(&translator_);
    InitDpiScale();
    return kContinue;
}

int ProgramStartup::RunUpdater()
{
    // Gone on both ways out, the one that ends the program too: the installer runs on its own.
    const auto updater = std::make_unique<LKSUpdater>(nullptr);
    QEventLoop loop;
    const auto finished = QObject::connect(updater.get(), &QDialog::finished, &loop, &QEventLoop::quit);
    updater->show();
    // The updater's wait starts with its first show; the icon is decoded and handed to the window
    // system inside it.
    ApplyWindowIcon();
    // The updater's window is the first one: the graphics set-up is chosen, and what the program
    // starts from here on gets the user's environment.
    RestoreGraphicsEnvironment();
    // Reading the certificates loads the TLS library: after the first show, in the updater's wait,
    // which starts with that show, and before the updater's first connection, which it posts.
    TrustExtraCaFile(GetEditionConfig()->GetExtraCaFile());
    // The updater waits before its check; the sign-in window and the main window that follow it are
    // built meanwhile, hidden, the main window not yet attached to the desktop (no tray icon).
    QTimer::singleShot(0, updater.get(), [this] {
        preparedLoginDlg_ = std::make_unique<LoginDlg>();
        PrepareToShow(preparedLoginDlg_.get());
        MainWindow::Prepare();
    });
    loop.exec();
    QObject::disconnect(finished);
    const int result = updater->result();
    if (result == 1) {
        // The program ends before anything of it has shown: the windows built ahead go unseen.
        preparedLoginDlg_.reset();
        delete MainWindow::ExistingInstance();
        return 0;
    }
    updater->close();
    return kContinue;
}

void ProgramStartup::PrepareToShow(QWidget* window)
{
    // Styled, laid out (which matches its fonts) and given its native window now, so that showing
    // it later only maps it.
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
    window->winId();
}

bool ProgramStartup::LoadTranslation(QTranslator& translator, const QString& locale)
{
    return translator.load(QStringLiteral(":/Norvane/Norvane_%1.qm").arg(locale)) ||
           translator.load(QStringLiteral(":/Norvane/Norvane_en.qm"));
}

void ProgramStartup::TrustExtraCaFile(const QString& path)
{
    if (path.isEmpty())
        return;
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(path, QSsl::Pem);
    if (certificates.isEmpty()) {
        WriteLog(1, QStringLiteral("ProgramStartup::TrustExtraCaFile"), "[ERROR]No certificate in %ls",
                 qUtf16Printable(path));
        return;
    }
    // Beside the system's certificates, not instead of them: for the service's calls, and for
    // every other connection (the updater's among them).
    Norvaneapi::SetExtraCaCertificates(certificates);
    TlsTrust::TrustByDefault(certificates);
}

int ProgramStartup::Finish(int exitCode)
{
    instance_.reset();
    if (MainWindow* window = MainWindow::ExistingInstance())
        window->WaitForMainHandle();
    if (record_)
        record_->remove(QStringLiteral("mainHandle"));
    WriteLog(1, QStringLiteral("Terminated"), "%s", kVersion);
    delete MainWindow::ExistingInstance();
    return exitCode;
}
