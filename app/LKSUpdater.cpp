/*
 * Compares installed files with a version document from the server and, if the user agrees,
 * downloads, verifies and starts a setup program. The first show starts a timer for OnBeginUpdate,
 * which runs the steps in order and moves state_ along; reject reads that state to see whether a
 * close request may abort. Transfers hold up their caller, while verification runs in a thread and
 * reports to OnVerifyFinish. The dialog ends with 1 when setup was started or a forced update was
 * declined or failed after being found necessary, and with 0 otherwise.
 */
#include "LKSUpdater.h"

#include "VerifyThread.h"
#include "common/foundation/AesCrypto.h"
#include "common/foundation/AutostartEntry.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/FileHashMaker.h"
#include "common/foundation/FolderHelpers.h"
#include "common/foundation/HttpTransfer.h"
#include "common/foundation/Log.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/WidgetLook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString Tag(const char* operation)
{
    return QStringLiteral("LKSUpdater::") + QLatin1String(operation);
}

bool IsHttps(const QString& url)
{
    return QUrl(url, QUrl::StrictMode).scheme() == QLatin1String("https");
}

// A name from the version document names a file in the cache folder, never a path.
bool IsPlainFileName(const QString& name)
{
    // Both kinds of slash are refused on every platform, and QChar() stands for the null
    // character. "setup.exe" passes; "bin\setup.exe" and ".." do not.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar());
}

// "x|relative path|md5" from one encrypted, hex-encoded entry.
QStringList DecodeEntry(const QString& entry)
{
    const QByteArray plain = AesCrypto::Decrypt(QByteArray::fromHex(entry.toLatin1()), AesCrypto::VersionInfoKey);
    // Text ends at the first null byte, which drops anything decrypted after it. An entry that
    // decrypts to nothing still splits into one empty part, so the count of three in
    // CompareLocalFile rejects it.
    const int nul = plain.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? plain : plain.left(nul)).split(QLatin1Char('|'));
}

} // namespace

LKSUpdater::LKSUpdater(QWidget* parent)
    : QDialog(parent)
    , transfer_(new HttpTransfer(this))
    , verifyThread_(new VerifyThread(this))
{
    setObjectName(QStringLiteral("LKSUpdaterClass"));
    setMinimumSize(400, 100);
    setMaximumSize(400, 100);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("label"));
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    progressBar_->setMaximumHeight(15);
    progressBar_->setValue(0);
    layout->addWidget(label_);
    layout->addWidget(progressBar_);
    SetWidgetFont(label_, 0, false, true);
    ScaleWidgetTreeByDpi(this);
    setWindowTitle(QCoreApplication::applicationName());
    SetCloseButton(false);
    connect(verifyThread_, &VerifyThread::sig_VerifyThreadFinish, this, &LKSUpdater::OnVerifyFinish);
}

LKSUpdater::~LKSUpdater()
{
    // A QThread must not be destroyed while it runs, and verifyThread_ is a child that goes with
    // this dialog.
    verifyThread_->wait();
}

// Changing window flags hides a visible window, so a caller that does this while the dialog is
// open must call show() afterwards.
void LKSUpdater::SetCloseButton(bool shown)
{
    Qt::WindowFlags flags = (windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) &
                            ~Qt::WindowContextHelpButtonHint;
    flags.setFlag(Qt::WindowCloseButtonHint, shown);
    setWindowFlags(flags);
}

void LKSUpdater::showEvent(QShowEvent* event)
{
    // show() is called again after each flag change, and this guard keeps those later show events
    // from starting a second check.
    if (firstShow_) {
        firstShow_ = false;
        InitOnce();
    }
    QDialog::showEvent(event);
}

void LKSUpdater::InitOnce()
{
    // The wait starts first: the question loads the TLS library, which can take its time.
    QTimer::singleShot(delays.firstCheckMs, this, &LKSUpdater::OnBeginUpdate);
    WriteLog(2, Tag("InitOnce"), "SSLSock support: %d", int(QSslSocket::supportsSsl()));
    // The check waits anyway: its connection is made meanwhile, once the caller that shows this
    // window has set up the trust it needs, unless the check has begun by then.
    const EditionConfig* edition = GetEditionConfig();
    if (edition->updateCheckEnabled) {
        QTimer::singleShot(0, this, [this, url = edition->GetVersionInfoUrl()] {
            if (state_ == Initialised)
                transfer_->OpenConnection(url);
        });
    }
    state_ = Initialised;
}

void LKSUpdater::reject()
{
    // Only a download can be cancelled; its failure then ends the dialog as a failed download does.
    if (state_ == Downloading)
        transfer_->Abort();
}

// Both boxes take the dialog as parent, so they stay above it although it is kept on top of other
// windows.
int LKSUpdater::Inform(const QString& title, const QString& text)
{
    return MsgBox::Information(this, title, text, QMessageBox::Ok);
}

int LKSUpdater::Ask(const QString& title, const QString& text)
{
    return MsgBox::Question(this, title, text, QMessageBox::Yes | QMessageBox::No);
}

// Runs the whole update up to verification, and is also its own retry handler. Every early return
// either calls done, directly or through EndUnupdated, or has scheduled another try; otherwise the
// dialog would stay open with nothing left to close it.
void LKSUpdater::OnBeginUpdate()
{
    const QString tag = Tag("OnBeginUpdate");
    label_->setText(tr("Checking the versions..."));
    state_ = CheckingVersions;

    if (!GetVersionInfo()) {
        WriteLog(1, tag, "[ERROR]Getting version info fail_ [try:%d]", tries_);
        // The counter is tested before it is raised, so the limit counts retries and not attempts.
        // With tries_ at 0 and a limit of 3, three failures schedule another try and the fourth
        // shows the error.
        if (tries_++ < kMaxRetries) {
            QTimer::singleShot(delays.retryMs, this, &LKSUpdater::OnBeginUpdate);
            return;
        }
        Inform(tr("Error"), tr("Don't download version info file."));
        done(0);
        return;
    }
    // Also the normal way out when update checks are switched off: GetVersionInfo then succeeds
    // without filling the list.
    if (fileList_.isEmpty()) {
        WriteLog(1, tag, "[ERROR]Updatefile infolist is empty_");
        done(0);
        return;
    }
    bool needUpdate = false;
    CompareLocalFile(needUpdate);
    if (!needUpdate) {
        PrevVersionImprint();
        done(0);
        return;
    }

    raise();
    activateWindow();
    const QString question = IsForced() ? tr("It must be updated..\nIf you do not update, you should normally use.\n"
                                             "Do you want to update?")
                                        : tr("Needs to be updated.\nDo you want to update?");
    if (Ask(tr("Notice"), question) != QMessageBox::Yes) {
        EndUnupdated(QString());
        return;
    }

    // Must be set before the download starts, because reject aborts only in this state. The close
    // button is offered for the same stretch.
    state_ = Downloading;
    SetCloseButton(true);
    show();
    progressBar_->setValue(0);
    label_->setText(tr("Downloading setup file."));
    const QString path = DownloadSetupFile();
    if (path.isEmpty()) {
        WriteLog(1, tag, "[ERROR]Setup file downloading fail_");
        EndUnupdated(tr("Update file download failed."));
        return;
    }

    // Leaving the Downloading state makes reject do nothing, so the dialog cannot be dismissed
    // while the thread works on the file.
    state_ = Verifying;
    SetCloseButton(false);
    show();
    label_->setText(tr("Verify setup file."));
    verifyThread_->SetFilePath(path);
    // The method returns here with the dialog still open; OnVerifyFinish ends it.
    verifyThread_->start(QThread::InheritPriority);
}

// Ends the dialog when a needed update was declined or not downloaded. A forced update shows its
// own text and gives 1, whatever message was passed. Otherwise the message is shown if there is
// one and the result is 0, so a plain No closes the dialog silently.
void LKSUpdater::EndUnupdated(const QString& optionalMessage)
{
    if (IsForced()) {
        Inform(tr("Error"), tr("Application will be terminated because no update has been completed."));
        done(1);
        return;
    }
    if (!optionalMessage.isEmpty())
        Inform(tr("Error"), optionalMessage);
    done(0);
}

void LKSUpdater::OnVerifyFinish(int value)
{
    // The signal can arrive before the thread has fully ended, so it is waited for before its path
    // is read and the dialog finishes.
    verifyThread_->wait();
    const QString path = verifyThread_->GetFilePath();
    // A value of 0 means the file passed. ExecuteSetup runs only then, and the file is kept if
    // merely the start failed.
    if (value == 0 && ExecuteSetup(path)) {
        done(1);
        return;
    }
    // A refused installer is never left where it could be started by hand.
    if (value != 0)
        QFile::remove(path);
    Inform(tr("Error"), tr("Update file download failed.\nDownload it from our website."));
    done(IsForced() ? 1 : 0);
}

// Returns true when the document was fetched and parsed, and also when checks are switched off, in
// which case nothing is requested. A false result makes OnBeginUpdate try again.
bool LKSUpdater::GetVersionInfo()
{
    const QString tag = Tag("GetVersionInfo");
    const EditionConfig* edition = GetEditionConfig();
    if (!edition->updateCheckEnabled)
        return true;
    const QString url = edition->GetVersionInfoUrl();
    WriteLog(2, tag, "verInfoURL: %ls", qUtf16Printable(url));
    if (!IsHttps(url)) {
        WriteLog(1, tag, "[ERROR]Version info url is not https_(%ls)", qUtf16Printable(url));
        return false;
    }
    QByteArray body;
    if (!transfer_->Get(url, body, delays.versionTimeoutMs)) {
        WriteLog(1, tag, "[ERROR] Don't download version info file_ [%ls]", qUtf16Printable(url));
        return false;
    }
    if (body.isEmpty()) {
        WriteLog(1, tag, "[ERROR]Get data is empty_(%ls)", qUtf16Printable(url));
        return false;
    }
    WriteLog(2, tag, "VersionInfo.dat: \n%s\n", body.constData());
    if (!ParsingVersionInfo(body)) {
        WriteLog(1, tag, "[ERROR]Parsing fail_");
        return false;
    }
    return true;
}

// Fills setupName_, updateForce_ and fileList_, replacing what an earlier try left. Missing keys
// or text that is not JSON yield empty values and not a failure, so such a document is caught by
// the empty-list test in OnBeginUpdate and is not retried.
bool LKSUpdater::ParsingVersionInfo(const QByteArray& body)
{
    if (body.isEmpty()) {
        WriteLog(1, Tag("ParsingVersionInfo"), "[ERROR]Data is empty_");
        return false;
    }
    const QJsonObject info = QJsonDocument::fromJson(body).object().value(QStringLiteral("updateinfo")).toObject();
    setupName_ = info.value(QStringLiteral("setupname")).toString();
    const QJsonValue force = info.value(QStringLiteral("updateforce"));
    // Going through a variant accepts both a number and a numeric string: 1 and "1" both give 1. A
    // missing key gives 0.
    updateForce_ = force.isUndefined() ? 0 : uint(force.toVariant().toULongLong());
    fileList_.clear();
    const QJsonArray files = info.value(QStringLiteral("filelist")).toArray();
    for (const QJsonValue& file : files)
        fileList_ << file.toObject().value(QStringLiteral("data1")).toString();
    return true;
}

// Sets needUpdate at the first file whose hash differs and stops, since one difference is enough
// to fetch the whole setup program. It never sets the flag to false, so the caller must do that
// beforehand.
void LKSUpdater::CompareLocalFile(bool& needUpdate)
{
    const QString tag = Tag("CompareLocalFile");
    progressBar_->setRange(0, fileList_.size());
    int counter = 0;
    for (const QString& entry : qAsConst(fileList_)) {
        const QStringList parts = DecodeEntry(entry);
        if (parts.size() != 3) {
            WriteLog(1, tag, "version info mismatch 1");
            Inform(tr("Error"), tr("Don't download version info file."));
            return;
        }
        // Entries name their folders the Windows way.
        QString relative = parts.at(1);
        // For example, "x|bin\a.dll|hash" is looked up as bin/a.dll below the program's own
        // folder.
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString localPath = QCoreApplication::applicationDirPath() + QLatin1Char('/') + relative;
        label_->setText(tr("Checking the versions..."));
        progressBar_->setValue(++counter);
        WriteLog(2, tag, "local file path : %ls", qUtf16Printable(QDir::toNativeSeparators(localPath)));
        const QString localMd5 = FileHashMaker::GetFileMd5(localPath);
        // An empty local hash does not count as a difference. The comparison is exact, including
        // letter case.
        if (!localMd5.isEmpty() && localMd5 != parts.at(2)) {
            WriteLog(2, tag, "File code is different_(server: %ls / local: %ls)", qUtf16Printable(parts.at(2)),
                     qUtf16Printable(localMd5));
            needUpdate = true;
            return;
        }
    }
}

// Returns the path of the downloaded file, or an empty string for every kind of failure, including
// a cancelled transfer. Name and address are checked before anything is requested: the name comes
// from the version document, the address from the edition.
QString LKSUpdater::DownloadSetupFile()
{
    const QString tag = Tag("DownloadSetupFile");
    const EditionConfig* edition = GetEditionConfig();
    if (!edition->updateCheckEnabled)
        return QString();
    if (setupName_.isEmpty()) {
        WriteLog(1, tag, "Setup file name is empty_");
        return QString();
    }
    if (!IsPlainFileName(setupName_)) {
        WriteLog(1, tag, "[ERROR]Setup file name is not a file name_(%ls)", qUtf16Printable(setupName_));
        return QString();
    }
    const QString url = edition->GetSetupUrl();
    WriteLog(2, tag, "setupURL: %ls", qUtf16Printable(url));
    if (url.isEmpty())
        return QString();
    if (!IsHttps(url)) {
        WriteLog(1, tag, "[ERROR]Setup url is not https_(%ls)", qUtf16Printable(url));
        return QString();
    }
    const QString folder = TempDirPath();
    if (folder.isEmpty() || !transfer_->Download(url, folder, setupName_, progressBar_))
        return QString();
    const QString path = QStringLiteral("%1/%2").arg(folder, setupName_);
    WriteLog(2, tag, "targetPath: %ls", qUtf16Printable(path));
    if (!QFileInfo::exists(path)) {
        WriteLog(1, tag, "[ERROR]Download file is not exist_");
        return QString();
    }
    return path;
}

QString LKSUpdater::TempDirPath()
{
    const QString tag = Tag("TempDirPath");
    const QString folder = GetCacheRootDir();
    if (folder.isEmpty()) {
        WriteLog(1, tag, "[ERROR]Temp directory create fail_");
        return QString();
    }
    if (!QDir(folder).exists()) {
        WriteLog(1, tag, "[ERROR]Temp directory not exist_");
        return QString();
    }
    return folder;
}

// True means that the setup program was started, not that it has finished installing. It runs
// detached, so it goes on after this process ends.
bool LKSUpdater::ExecuteSetup(const QString& path)
{
    const QString tag = Tag("ExecuteSetup");
    state_ = StartingSetup;
    if (path.isEmpty()) {
        WriteLog(1, tag, "[ERROR]File path is empty_");
        return false;
    }
    // On Unix-like systems a downloaded file normally lacks the execute right, without which the
    // start below would fail.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!QProcess::startDetached(path, {QStringLiteral("/silent")})) {
        WriteLog(1, tag, "[ERROR]Setup start fail_(%ls)", qUtf16Printable(path));
        return false;
    }
    return true;
}

// Removes the autostart entry stored under the firm name, if there is one. It runs when the
// comparison asked for no update, just before the dialog closes.
void LKSUpdater::PrevVersionImprint()
{
    const QString tag = Tag("PrevVersionImprint");
    const QString name = GetEditionConfig()->GetFirmName();
    const QString entry = AutostartEntryPath(name);
    if (!QFileInfo::exists(entry))
        return;
    WriteLog(2, tag, "0.9.8 RunKey: %ls / Path: %ls", qUtf16Printable(name), qUtf16Printable(entry));
    RemoveAutostartEntry(name);
    // The path is logged as empty once the entry is gone, so a path in this line shows that the
    // removal did not work.
    WriteLog(2, tag, "0.9.8 AfterRemove - RunKey: %ls / Path: %ls", qUtf16Printable(name),
             qUtf16Printable(QFileInfo::exists(entry) ? entry : QString()));
}
