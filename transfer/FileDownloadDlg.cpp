#include "FileDownloadDlg.h"

#include "TransferProgressBar.h"

#include "common/foundation/ExecutableFile.h"
#include "common/foundation/FileNameHelpers.h"
#include "common/foundation/FolderHelpers.h"
#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"
#include "common/session/SessionStore.h"
#include "common/widgets/BrowserLaunch.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/FileDownloadArg.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

int FileDownloadDlg::FinishDelayMs = 100;

namespace {

constexpr int kCancelledCode = 6;
constexpr int kLocalFileCode = 3;
// Attempts at a free local name when other downloads keep taking the one just found.
constexpr int kReserveAttempts = 100;

// A received name is a name, never a path.
QString PlainFileName(QString name)
{
    for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
        name.replace(c, QLatin1Char('_'));
    return SanitizeFileName(name);
}

QSkinButton* MakeButton(QWidget* parent, const QString& name)
{
    auto* button = new QSkinButton(parent);
    button->setObjectName(name);
    button->setFixedSize(90, 30);
    button->SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_round_white_s.png"), 0, 0, 0, 0), false);
    button->textColor = Qt::black;
    button->disabledTextColor = QColor(128, 128, 128);
    button->pointSize = 10;
    button->leftWidth = 15;
    button->middleWidth = 1;
    button->rightWidth = 15;
    return button;
}

} // namespace

FileDownloadDlg::FileDownloadDlg(QWidget* parent)
    : QDialog(parent)
    , session_(SessionStore::GetInstance()->GetGeneration())
{
    BuildForm();
    openDirButton_->setEnabled(false);
    openFileButton_->setEnabled(false);
    openDirButton_->setText(tr("OpenFolder"));
    openFileButton_->setText(tr("FileOpen"));
    cancelButton_->setText(tr("Cancel"));
    connect(openDirButton_, &QAbstractButton::clicked, this, &FileDownloadDlg::OnFolderOpenButtonClicked);
    connect(openFileButton_, &QAbstractButton::clicked, this, &FileDownloadDlg::OnFileOpenButtonClicked);
    connect(cancelButton_, &QAbstractButton::clicked, this, &FileDownloadDlg::OnCancelButtonClicked);
    labelWidget_->installEventFilter(this);
    progressBar_->installEventFilter(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ScaleWidgetTreeByDpi(this);
}

FileDownloadDlg::~FileDownloadDlg()
{
    // The API object aborts the transfer as it goes; the name it held must not stay behind empty.
    if (running_)
        ReleaseReservation();
}

void FileDownloadDlg::BuildForm()
{
    setObjectName(QStringLiteral("FileDownloadDlg"));
    resize(370, 200);
    setMinimumSize(370, 200);
    setStyleSheet(QStringLiteral("QDialog#FileDownloadDlg{ background-color: rgb(255, 255, 255); }"));
    setWindowTitle(tr("Save Attachment"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(1, 0, 1, 1);

    labelWidget_ = new QWidget(this);
    labelWidget_->setObjectName(QStringLiteral("labelWidget_"));
    labelWidget_->setMinimumHeight(90);
    auto* horizontalLayout = new QHBoxLayout(labelWidget_);
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(11, 11, 11, 11);
    verticalLayout->addWidget(labelWidget_);

    auto* widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedHeight(30);
    auto* horizontalLayout_3 = new QHBoxLayout(widget);
    horizontalLayout_3->setSpacing(5);
    horizontalLayout_3->setContentsMargins(15, 5, 15, 5);
    progressBar_ = new QProgressBar(widget);
    progressBar_->setObjectName(QStringLiteral("progressBar_"));
    progressBar_->setMinimumSize(300, 20);
    progressBar_->setFixedHeight(20);
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setAlignment(Qt::AlignCenter);
    horizontalLayout_3->addWidget(progressBar_);
    verticalLayout->addWidget(widget);

    buttonWidget_ = new QWidget(this);
    buttonWidget_->setObjectName(QStringLiteral("buttonWidget_"));
    buttonWidget_->setFixedHeight(90);
    auto* horizontalLayout_2 = new QHBoxLayout(buttonWidget_);
    horizontalLayout_2->setSpacing(10);
    horizontalLayout_2->setContentsMargins(0, 20, 0, 20);
    horizontalLayout_2->addStretch();
    openDirButton_ = MakeButton(buttonWidget_, QStringLiteral("openDirButton_"));
    openFileButton_ = MakeButton(buttonWidget_, QStringLiteral("openFileButton_"));
    cancelButton_ = MakeButton(buttonWidget_, QStringLiteral("cancelButton_"));
    openDirButton_->setText(tr("Folder Open"));
    openFileButton_->setText(tr("File Open"));
    cancelButton_->setText(tr("Cancel"));
    horizontalLayout_2->addWidget(openDirButton_);
    horizontalLayout_2->addWidget(openFileButton_);
    horizontalLayout_2->addWidget(cancelButton_);
    horizontalLayout_2->addStretch();
    verticalLayout->addWidget(buttonWidget_);
}

void FileDownloadDlg::SetFiles(const FileDownloadOrder& order)
{
    team_ = order.team;
    open_ = order.open;
    queue_ = order.files;
    for (file_info& file : queue_)
        file.name = PlainFileName(file.name);
    if (open_) {
        openDirButton_->hide();
        openFileButton_->hide();
        setWindowTitle(tr("Open File"));
    }
    update();
}

bool FileDownloadDlg::SetSavePath(const QString& folder)
{
    if (queue_.isEmpty())
        return false;
    fileCount_ = queue_.size();
    if (fileCount_ > 1)
        openFileButton_->hide();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    savePath_ = QDir::cleanPath(folder);
    return true;
}

int FileDownloadDlg::GetProgress() const
{
    return progressBar_->value();
}

QString FileDownloadDlg::CounterText() const
{
    if (fileCount_ <= 1)
        return QString();
    return QStringLiteral("(%0/%1)").arg(fileCount_ - queue_.size()).arg(fileCount_);
}

QString FileDownloadDlg::CurrentFilePath() const
{
    QString path = savePath_;
    AppendSlashIfMissing(path);
    return path + localName_;
}

void FileDownloadDlg::showEvent(QShowEvent* event)
{
    if (firstShow_) {
        firstShow_ = false;
        DownloadNext();
    }
    QDialog::showEvent(event);
}

QString FileDownloadDlg::ReserveLocalPath(const QString& name)
{
    for (int attempt = 0; attempt < kReserveAttempts; ++attempt) {
        const QString path = MakeUniqueFileName(QStringLiteral("%0/%1").arg(savePath_, name));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            reservedPath_ = path;
            return path;
        }
        if (!file.exists())
            return QString(); // the folder refuses new files
    }
    return QString();
}

void FileDownloadDlg::DropTransfer()
{
    if (!running_)
        return;
    api_.Clear();
    running_ = false;
    ReleaseReservation();
}

void FileDownloadDlg::ReleaseReservation()
{
    if (!reservedPath_.isEmpty() && QFileInfo(reservedPath_).size() == 0)
        QFile::remove(reservedPath_);
    reservedPath_.clear();
}

void FileDownloadDlg::DownloadNext()
{
    if (queue_.isEmpty())
        return;
    if (cancelRequested_) {
        // A file that completed just before the cancel took effect: the rest is not started.
        Completed(kCancelledCode, QString());
        return;
    }
    current_ = queue_.takeFirst();
    const QString path = ReserveLocalPath(current_.name);
    received_ = 0;
    expected_ = 0;
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    if (path.isEmpty()) {
        WriteLog(1, "FileDownloadDlg::DownloadNext", "no local file for %s", qPrintable(current_.id));
        FailFile(kLocalFileCode, current_.name);
        return;
    }
    localName_ = QFileInfo(path).fileName();
    labelWidget_->update();

    starting_ = true;
    startCode_ = 0;
    running_ = api_.get_file(FileDownloadArg(team_, current_, path), this,
                             reinterpret_cast<void*>(&FileDownloadDlg::_get_file_progress_callback), this,
                             reinterpret_cast<void*>(&FileDownloadDlg::_get_file_finished_callback));
    starting_ = false;
    if (running_)
        return;
    ReleaseReservation();
    if (startCode_ == kLocalFileCode) {
        FailFile(kLocalFileCode, current_.name);
        return;
    }
    WriteLog(1, "FileDownloadDlg::DownloadNext", "get_file refused for %s", qPrintable(current_.id));
    if (ShowInfo(tr("File download is fail. Please try again.")))
        close();
}

void FileDownloadDlg::_get_file_progress_callback(void* context, QString localPath, qint64 received, qint64 expected,
                                                  bool* cancel)
{
    auto* dlg = static_cast<FileDownloadDlg*>(context);
    if (!dlg)
        return;
    dlg->received_ = received;
    dlg->expected_ = expected;
    dlg->progressBar_->setRange(0, 100);
    // Without a known total (0 or -1) the bar waits for the end.
    if (expected > 0)
        dlg->progressBar_->setValue(int(std::clamp<qint64>(received * 100 / expected, 0, 100)));
    if (!localPath.isEmpty())
        dlg->localName_ = QFileInfo(localPath).fileName();
    dlg->labelWidget_->update();
    if (cancel)
        *cancel = dlg->cancelRequested_;
}

void FileDownloadDlg::_get_file_finished_callback(void* context, get_file_Ret* ret)
{
    auto* dlg = static_cast<FileDownloadDlg*>(context);
    if (!dlg)
        return;
    // A refusal reported from inside get_file itself is handled where the call returns.
    if (dlg->starting_) {
        dlg->startCode_ = ret->code;
        return;
    }
    dlg->running_ = false;
    dlg->Completed(ret->code, ret->arg.file.name);
}

void FileDownloadDlg::Completed(int code, const QString& name)
{
    if (code == 0) {
        reservedPath_.clear(); // the file itself now
        if (queue_.isEmpty())
            FinishAll();
        else
            DownloadNext();
        return;
    }
    if (code == kCancelledCode) {
        ReleaseReservation();
        if (SessionStore::GetInstance()->IsCurrent(session_) && !ShowInfo(tr("File download has been canceled.")))
            return;
        close();
        return;
    }
    FailFile(code, name);
}

void FileDownloadDlg::FailFile(int code, const QString& name)
{
    ReleaseReservation();
    QString text;
    if (code == kLocalFileCode)
        text = QStringLiteral("%0\n[ %1 ]").arg(tr("File Open is fail. Please try again."), name);
    else if (code == 404)
        text = QStringLiteral("%0\n[ %1 ]")
                   .arg(tr("File download is fail. This authorization may be missing or its contents will be "
                           "deleted."),
                        name);
    else
        text = tr("File download is fail. Please try again.");
    WriteLog(1, "FileDownloadDlg::FailFile", "file %s code %d", qPrintable(current_.id), code);
    if (!ShowInfo(text))
        return;
    --fileCount_;
    if (queue_.isEmpty())
        close();
    else
        DownloadNext();
}

bool FileDownloadDlg::ShowInfo(const QString& text)
{
    boxes_.Run([&] { return MsgBox::Information(this, tr("FileDownload"), text, QMessageBox::Ok); });
    return !boxes_.IsClosing();
}

void FileDownloadDlg::Finish()
{
    if (!boxes_.Defer(WindowBoxes::End::Close))
        done(0);
}

void FileDownloadDlg::FinishAll()
{
    done_ = true;
    // A complete reply is the whole file, also when its size was never announced.
    if (received_ == expected_ || expected_ <= 0)
        progressBar_->setValue(100);
    openDirButton_->setEnabled(true);
    openFileButton_->setEnabled(true);
    cancelButton_->setText(tr("complete"));
    buttonWidget_->update();
    labelWidget_->update();
    progressBar_->update();
    if (open_) {
        QFile::setPermissions(CurrentFilePath(),
                              QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther);
        cancelButton_->setEnabled(false);
        QTimer::singleShot(FinishDelayMs, this, &FileDownloadDlg::OnFileOpenButtonClicked);
        return;
    }
    const UserConfig* account = GetUserConfig();
    if (account && account->GetCloseDownWnd())
        QTimer::singleShot(FinishDelayMs, this, &FileDownloadDlg::OnCancelButtonClicked);
}

void FileDownloadDlg::OnCancelButtonClicked()
{
    if (done_ || cancelRequested_ || !running_) {
        Finish();
        return;
    }
    // The transfer stops at its next progress report; its completion closes the dialog.
    cancelRequested_ = true;
    labelWidget_->update();
    cancelButton_->setText(tr("ok"));
}

bool FileDownloadDlg::ConfirmOpen(const QString& path)
{
    const quint64 me = SessionStore::GetInstance()->GetMyUserIndex();
    if ((me != 0 && current_.owner == me) || !IsExecutableFile(path))
        return true;
    const QString text = tr("\"%0\" is a program or script that another member sent. Opening it can run it on this "
                            "computer.\nDo you want to open it?")
                             .arg(localName_);
    return boxes_.Run([&] {
        return MsgBox::Question(this, tr("Open File"), text, QMessageBox::Yes | QMessageBox::No);
    }) == QMessageBox::Yes;
}

void FileDownloadDlg::OnFileOpenButtonClicked()
{
    if (savePath_.isEmpty())
        return;
    const QString path = CurrentFilePath();
    const bool open = ConfirmOpen(path);
    if (boxes_.IsClosing())
        return;
    hide();
    done(0);
    if (open)
        OpenFileOrTell(parentWidget(), path);
    else
        WriteLog(2, "FileDownloadDlg::OnFileOpenButtonClicked", "the member kept %s closed", qPrintable(localName_));
}

void FileDownloadDlg::OnFolderOpenButtonClicked()
{
    if (savePath_.isEmpty())
        return;
    const QString path = CurrentFilePath();
    const QString folder = savePath_;
    const int count = fileCount_;
    done(0);
    if (count == 1)
        ShowInFolderOrTell(parentWidget(), path);
    else
        OpenFolderOrTell(parentWidget(), folder);
}

void FileDownloadDlg::closeEvent(QCloseEvent* event)
{
    // A box of this dialog runs on the stack as its child: the dialog goes once the box has.
    if (boxes_.Defer(WindowBoxes::End::Close)) {
        event->ignore();
        return;
    }
    if (!SessionStore::GetInstance()->IsCurrent(session_)) {
        DropTransfer();
        QDialog::closeEvent(event);
        return;
    }
    if (running_ && !cancelRequested_) {
        event->ignore();
        OnCancelButtonClicked();
        return;
    }
    QDialog::closeEvent(event);
}

void FileDownloadDlg::reject()
{
    if (running_ && !cancelRequested_)
        OnCancelButtonClicked();
    else if (!boxes_.Defer(WindowBoxes::End::Close))
        QDialog::reject();
}

bool FileDownloadDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        if (watched == labelWidget_) {
            PaintLabel();
            return true;
        }
        if (watched == progressBar_) {
            PaintProgressBar();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FileDownloadDlg::PaintLabel()
{
    QPainter painter(labelWidget_);
    const QRect area = labelWidget_->rect();
    const QRect nameArea = area.adjusted(10, 0, -10, 0);
    if (fileCount_ <= 1) {
        DrawTextInRect(&painter, nameArea, Qt::AlignCenter, localName_, 9, true, Qt::black, true, false, 0);
        return;
    }
    const QRect name =
        DrawTextInRect(&painter, nameArea, Qt::AlignCenter, localName_, 9, true, Qt::black, true, true, 0);
    const QRect counter(area.left(), name.bottom() + 10, area.width(), area.bottom() - name.bottom() - 10);
    DrawTextInRect(&painter, counter, Qt::AlignHCenter | Qt::AlignTop, CounterText(), 9, false, QColor(165, 165, 165),
                   false, false, 0);
}

void FileDownloadDlg::PaintProgressBar()
{
    PaintTransferProgressBar(progressBar_);
}
