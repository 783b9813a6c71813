#include "FileRecvDlg.h"

#include "FileRecvTransfer.h"

#include "common/foundation/FolderHelpers.h"
#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"
#include "common/session/ShellServices.h"
#include "common/widgets/BrowserLaunch.h"
#include "common/widgets/FileDialog.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinCheckButton.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>

namespace {

bool AppLocked()
{
    const ShellServices* shell = ShellServices::GetInstance();
    return shell && shell->IsAppLocked();
}

// The folder the member chose, not the one the chooser was showing when it was chosen (its
// parent, when the member picked a folder in the list).
QString ChosenFolder(const QFileDialog& chooser)
{
    const QStringList selected = chooser.selectedFiles();
    return QFileInfo(selected.isEmpty() ? chooser.directory().absolutePath() : selected.first()).absoluteFilePath();
}

} // namespace

FileRecvDlg::FileRecvDlg(QWidget* parent)
    : FileTransDlg(new FileRecvTransfer, parent)
{
    openButton_->hide();
    acceptButton_->setEnabled(false);
    connect(openButton_, &QAbstractButton::clicked, this, &FileRecvDlg::OnButtonOpen);
    connect(acceptButton_, &QAbstractButton::clicked, this, &FileRecvDlg::OnButtonAccept);
    const UserConfig* config = GetUserConfig();
    autoAcceptCheck_->setChecked(config && config->GetP2PAutoAccept());
    setWindowTitle(tr("FileRecvDlgCaption"));
    FileRecvTransfer* transfer = RecvTransfer();
    // The question, the chooser and any box run from the event loop, not inside the frame's handler.
    connect(transfer, &FileRecvTransfer::sig_ListReceived, this, &FileRecvDlg::OnListReceived, Qt::QueuedConnection);
}

FileRecvTransfer* FileRecvDlg::RecvTransfer() const
{
    return static_cast<FileRecvTransfer*>(Transfer());
}

void FileRecvDlg::OnListReceived()
{
    infoLabel_->setText(
        tr("%0 is trying to transfer files. Would you like to receive?").replace(QStringLiteral("%0"), peerName_));
    const bool locked = AppLocked();
    if (locked) {
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->ShowTrayBalloon(tr("Notice"), tr("There is a large file transfer request."), 1, 10000);
    } else {
        show();
        activateWindow();
    }
    acceptButton_->setEnabled(true);
    // Nothing is accepted for a member who is away behind the lock.
    if (autoAcceptCheck_->isChecked() && !locked)
        OnButtonAccept();
}

QString FileRecvDlg::ChooseFolder()
{
    UserConfig* config = GetUserConfig();
    QString folder = config ? config->GetDownPathTarget() : QString();
    if (config && !config->GetDownPathRouting() && !folder.isEmpty())
        return folder;
    const QString start = DialogStartFolder(QFileInfo(folder).isDir() ? folder : GetDocumentsDir());
    folderChooser_ = new FileDialog(this, tr("Select Directory"), start);
    folderChooser_->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    folderChooser_->setFileMode(QFileDialog::Directory);
    const QPointer<FileRecvDlg> alive(this);
    const bool chosen = folderChooser_->exec() == QDialog::Accepted;
    if (!alive || !folderChooser_)
        return QString(); // the window, or the chooser, went while it was open
    folder = chosen ? ChosenFolder(*folderChooser_) : QString();
    delete folderChooser_.data();
    if (folder.isEmpty() || !config || !config->GetFirstFileDownload())
        return folder;
    config->SetFirstFileDownload(false);
    const int answer = ShowBox(tr("Notice"),
                               tr("Would you like to use the path to your current storage when you "
                                  "download?\n(It can be changed in the preferences)"),
                               QMessageBox::Yes | QMessageBox::No);
    if (!alive)
        return QString();
    if (answer == QMessageBox::Yes) {
        config->SetDownPathRouting(false);
        config->SetDownPathTarget(folder);
    }
    return folder;
}

void FileRecvDlg::OnButtonAccept()
{
    StoreAutoAccept();
    FileRecvTransfer* transfer = RecvTransfer();
    if (!transfer || !transfer->IsAwaitingAcceptance())
        return;
    const QPointer<FileRecvDlg> alive(this);
    const QString folder = ChooseFolder();
    if (!alive || folder.isEmpty() || !RecvTransfer() || !RecvTransfer()->IsAwaitingAcceptance())
        return;
    // A stored folder that has gone is made again.
    QDir().mkpath(folder);
    QString error;
    if (!RecvTransfer()->Accept(folder, error)) {
        ShowInfo(tr("FileRecvDlgCaption"), error);
        return;
    }
    acceptButton_->hide();
    openButton_->show();
}

void FileRecvDlg::OnButtonOpen()
{
    if (RecvTransfer())
        OpenFolderOrTell(this, RecvTransfer()->SaveFolder());
}

void FileRecvDlg::StoreAutoAccept()
{
    if (UserConfig* config = GetUserConfig())
        config->SetP2PAutoAccept(autoAcceptCheck_->isChecked());
}

void FileRecvDlg::CloseFolderChooser(const char* reason)
{
    if (!folderChooser_)
        return;
    folderChooser_->reject();
    CloseDialogTimer(reason);
}

void FileRecvDlg::closeEvent(QCloseEvent* event)
{
    if (!IsDoneOrCancelled()) {
        event->ignore();
        return;
    }
    CloseFolderChooser("FileRecvDlg::closeEvent");
    StoreAutoAccept();
    FileTransDlg::closeEvent(event);
}

void FileRecvDlg::reject()
{
    if (!IsDoneOrCancelled())
        return;
    CloseFolderChooser("FileRecvDlg::reject");
    StoreAutoAccept();
    FileTransDlg::reject();
}

QString FileRecvDlg::Caption() const
{
    return tr("FileRecvDlgCaption");
}

QString FileRecvDlg::ConnectedText() const
{
    return tr("Connected to %0.");
}

QString FileRecvDlg::ClosedText() const
{
    return tr("Closed the connection with %0.");
}

QString FileRecvDlg::PeerCancelText() const
{
    return tr("cancel by sender.");
}
