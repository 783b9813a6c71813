// What the head bar offers other windows beyond passing requests on: the image picker and the
// choice of a download folder.
#include "HeadWidget.h"

#include "common/foundation/FolderHelpers.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/FileDialog.h"
#include "common/widgets/MsgBox.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString RunOpenFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    FileDialog dialog(parent, title, DialogStartFolder(folder), filter);
    dialog.setOptions(QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancelling and accepting without a file both come back as an empty string, which callers
    // treat as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString RunExistingFolder(QWidget* parent, const QString& title, const QString& folder)
{
    return FileDialog::ChooseFolder(parent, title, DialogStartFolder(folder));
}

// question: a Yes/No box answering QMessageBox::Yes or No; otherwise one Ok button.
int RunMessage(QWidget* parent, const QString& title, const QString& text, bool question)
{
    if (question)
        return MsgBox::QuestionWithTexts(parent, title, text, HeadWidget::tr("yes"), HeadWidget::tr("no"));
    return MsgBox::Information(parent, title, text);
}

// Holds the one set of dialog functions in use, created with the defaults on the first call. It is
// returned by reference, so what SetDialogs writes is what later calls run.
HeadWidget::Dialogs& CurrentDialogs()
{
    static HeadWidget::Dialogs dialogs{RunOpenFile, RunExistingFolder, RunMessage};
    return dialogs;
}

} // namespace

// Replaces the dialog functions one by one. An empty member restores the default, so the three
// entries stay callable and the code below calls them without a check.
void HeadWidget::SetDialogs(const Dialogs& dialogs)
{
    Dialogs& current = CurrentDialogs();
    current.openFile = dialogs.openFile ? dialogs.openFile : RunOpenFile;
    current.existingFolder = dialogs.existingFolder ? dialogs.existingFolder : RunExistingFolder;
    current.message = dialogs.message ? dialogs.message : RunMessage;
}

// Writes refusal only when it returns false. The limit itself is allowed: a size equal to
// MaxImageFileBytes passes and one byte more is refused.
bool HeadWidget::CheckImageFileSize(qint64 size, QString* refusal)
{
    if (size <= 0) {
        *refusal = tr("The file size is zero. Please try again.");
        return false;
    }
    if (size > MaxImageFileBytes) {
        *refusal = tr("Please select below the 100MB file.");
        return false;
    }
    return true;
}

// Returns true with path set, or false with path untouched, whether the user cancelled or the file
// was refused. The dialog opens in the last used folder if that still exists, otherwise in the
// pictures folder.
bool HeadWidget::SelectImageFiles(QWidget* parent, QString& path)
{
    UserConfig* account = GetUserConfig();
    QString folder = account ? account->GetLastOpenDirPath() : QString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = GetPicturesDir();
    const QString file = CurrentDialogs().openFile(parent, tr("Select Image Files"), folder,
                                                   tr("Image Files (*.png *.jpg *.bmp *.gif *.tif)"));
    if (file.isEmpty())
        return false;
    const QFileInfo info(file);
    // Remembered before the file is checked, so after a refusal the next dialog still opens in the
    // folder the user had reached.
    if (account)
        account->SetLastOpenDirPath(info.absolutePath());
    QString refusal;
    // The text in refusal carries the result of both checks, so the return value of
    // CheckImageFileSize is not needed here.
    if (!info.isFile())
        refusal = tr("The file cannot be read.");
    else
        CheckImageFileSize(info.size(), &refusal);
    if (!refusal.isEmpty()) {
        CurrentDialogs().message(parent, tr("Error"), refusal, false);
        return false;
    }
    path = file;
    return true;
}

// Fills request.folder by one of three routes: the cache folder for files that are only opened,
// the stored target folder, or a folder the user picks. The folder is set only when the result is
// true; an empty file list ends the call at once.
bool HeadWidget::GetDownloadDirectory(DownloadRequest& request)
{
    if (request.files.isEmpty())
        return false;
    const Dialogs& dialogs = CurrentDialogs();
    if (request.openOnly) {
        const QString cache = GetFileCacheDir();
        // mkpath also succeeds when the folder already exists, so writing has to be tested
        // separately.
        if (!QDir().mkpath(cache) || !IsDirectoryWritable(cache)) {
            dialogs.message(request.parent, tr("Error"), tr("The file cache folder cannot be written."), false);
            return false;
        }
        request.folder = cache;
        return true;
    }
    UserConfig* account = GetUserConfig();
    if (!account)
        return false;
    const QString target = account->GetDownPathTarget();
    // The stored target is used without asking only when routing is off and a target is set. If
    // that folder is gone, the request ends with a notice and does not fall back to the folder
    // dialog.
    if (!account->GetDownPathRouting() && !target.isEmpty()) {
        if (QFileInfo(target).isDir()) {
            request.folder = target;
            return true;
        }
        dialogs.message(request.parent, tr("Notice"), tr("Invalid Path."), false);
        return false;
    }
    QString start = account->GetLastOpenDirPath();
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = GetDownloadsDir();
    const QString folder = dialogs.existingFolder(request.parent, tr("Select Directory"), start);
    if (folder.isEmpty())
        return false;
    if (!IsDirectoryWritable(folder)) {
        const QString title = request.parent ? request.parent->window()->windowTitle() : QString();
        dialogs.message(request.parent, title, tr("The folder does not have write permissions."), false);
        return false;
    }
    request.folder = folder;
    account->SetLastOpenDirPath(folder);
    if (account->GetFirstFileDownload()) {
        // Cleared before the question is shown, so it is asked once whatever the answer. After
        // Yes, routing is off and the target is this folder, so the next download takes the route
        // above without a dialog.
        account->SetFirstFileDownload(false);
        const int answer = dialogs.message(request.parent, tr("Notice"),
                                           tr("Would you like to use the path to your current storage when you "
                                              "download?\n(It can be changed in the preferences)"),
                                           true);
        if (answer == QMessageBox::Yes) {
            account->SetDownPathRouting(false);
            account->SetDownPathTarget(folder);
        }
    }
    return true;
}
