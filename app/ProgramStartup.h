#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QTranslator>

#include <memory>

class LoginDlg;
class QWidget;
class SingleInstance;

// What main does around the event loop: prepares the application, makes sure only one instance
// runs, loads the translation, lets the updater finish, shows the sign-in window; and after the loop
// releases what it took.
class ProgramStartup
{
    Q_DECLARE_TR_FUNCTIONS(ProgramStartup)

public:
    static constexpr int kContinue = -1;
    static const char* const kVersion;
    // How long a second start tries to reach the running instance.
    static inline int handOffTimeoutMs = 1500;

    ProgramStartup();
    ~ProgramStartup();

    // Runs the start-up steps once the application object exists: kContinue when the event loop
    // is to run, else the program's exit code.
    int Start();
    // The shutdown steps after the event loop; returns its exit code.
    int Finish(int exitCode);

    // The translation of the locale (a BCP 47 name), else the English one; false when neither loads.
    static bool LoadTranslation(QTranslator& translator, const QString& locale);
    // Adds the certificates of a PEM file to the trust of the service's calls and of every other TLS
    // connection; the system's stay.
    static void TrustExtraCaFile(const QString& path);

private:
    // Steps of Start, each returning kContinue or an exit code.
    int HandOffToRunningInstance();
    int CheckSystemTray();
    int InstallTranslation();
    int RunUpdater();
    // Sets the program's icon on the application, once; before the first window shows.
    void ApplyWindowIcon();
    static void PrepareToShow(QWidget* window);

    std::unique_ptr<QSettings> record_;
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<LoginDlg> preparedLoginDlg_;
    QTranslator translator_;
};
