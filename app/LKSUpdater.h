#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class HttpTransfer;
class QLabel;
class QProgressBar;
class VerifyThread;

struct LKSUpdaterDelays
{
    int firstCheckMs = 300;
    int retryMs = 3000;
    int versionTimeoutMs = 10000;
};

// The dialog that runs before anything else of the client: it fetches the version document, compares
// the listed program files with their published MD5 digests and, when one differs and the user agrees,
// downloads the installer, has its signature checked and starts it. Result 1: the program must end
// (installer started, or a forced update not done); any other result: start-up goes on.
class LKSUpdater : public QDialog
{
    Q_OBJECT

public:
    enum State
    {
        Initialised = 1,
        CheckingVersions = 2,
        Downloading = 3,
        Verifying = 4,
        StartingSetup = 5,
    };

    // Delays of the check, shortened by tests.
    static inline LKSUpdaterDelays delays;
    static constexpr int kMaxRetries = 5;

    explicit LKSUpdater(QWidget* parent = nullptr);
    ~LKSUpdater() override;

    int CurrentState() const { return state_; }
    QString SetupName() const { return setupName_; }
    uint UpdateForce() const { return updateForce_; }
    QStringList FileList() const { return fileList_; }

    // Reads the version document into setup name, update force and file list; false for an empty body.
    bool ParsingVersionInfo(const QByteArray& body);

public slots:
    void OnBeginUpdate();
    void OnVerifyFinish(int value);
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Starts the verified installer as a process of its own; false when it could not be started.
    virtual bool ExecuteSetup(const QString& path);

private:
    void InitOnce();
    bool GetVersionInfo();
    void CompareLocalFile(bool& needUpdate);
    QString DownloadSetupFile();
    QString TempDirPath();
    void PrevVersionImprint();
    bool IsForced() const { return updateForce_ == 1; }
    // Ends a forced update that did not happen: the program must stop.
    void EndUnupdated(const QString& optionalMessage);
    void SetCloseButton(bool shown);
    int Inform(const QString& title, const QString& text);
    int Ask(const QString& title, const QString& text);

    QLabel* label_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    HttpTransfer* transfer_ = nullptr;
    VerifyThread* verifyThread_ = nullptr;
    QString setupName_;
    uint updateForce_ = 0;
    QStringList fileList_;
    int tries_ = 0;
    int state_ = 0;
    bool firstShow_ = true;
};
