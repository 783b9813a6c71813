#include "ServerImageViewer.h"

#include "CloudSaveReport.h"
#include "DpiScale.h"
#include "DrawingHelpers.h"
#include "FileDownloadArg.h"
#include "MsgBox.h"
#include "PixPool.h"
#include "PixmapHelpers.h"
#include "QSkinButton.h"
#include "common/foundation/FolderHelpers.h"
#include "common/foundation/Log.h"
#include "common/foundation/TimeFormat.h"
#include "common/session/ShellServices.h"

#include "common/foundation/ReentryGuard.h"

#include "common/session/FileDownloadOrder.h"
#include "common/session/TeamPool.h"
#include "common/widgets/FileTypeIcons.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QPainter>
#include <QTimer>

int ServerImageViewer::CloseRetryMs = 500;

namespace {

QString PreviewUrl(const file_info& info, int size)
{
    const thumbnail_info& t = info.thumbnail;
    return PixPool::MakeThumbUrl(t.host, t.path, t.width, t.height, size);
}

QPixmap CachedPreview(const QString& url)
{
    PixPool* pool = PixPool::GetInstance();
    return !url.isEmpty() && pool->IsCached(url) ? pool->GetCachedPixmap(url, false) : QPixmap();
}

QPixmap WithVideoMark(QPixmap picture)
{
    QPainter painter(&picture);
    DrawVideoMark(&painter, picture.rect(), -1, -1);
    return picture;
}

} // namespace

ServerImageViewer::ServerImageViewer(QWidget* parent)
    : ImageViewer(parent)
    , openAction_(new QAction(tr("Open"), this))
    , saveToPcAction_(new QAction(tr("Save to pc"), this))
    , saveToCloudAction_(new QAction(tr("Save to cloud"), this))
    , fileNonePixmap_(
          CropPixmapToFill(LoadPixmapRect(QStringLiteral(":/Norvane/image/file_none.png"), 0, 0, 0, 0), 80, 80))
    , imageNonePixmap_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_none.png"), 0, 0, 0, 0))
{
    connect(openAction_, &QAction::triggered, this, &ServerImageViewer::OnButtonOpen);
    connect(saveToPcAction_, &QAction::triggered, this, &ServerImageViewer::OnButtonSaveToPc);
    connect(saveToCloudAction_, &QAction::triggered, this, &ServerImageViewer::OnButtonSaveToCloud);
    connect(prevButton_, &QAbstractButton::clicked, this, &ServerImageViewer::OnButtonPrev);
    connect(nextButton_, &QAbstractButton::clicked, this, &ServerImageViewer::OnButtonNext);
    connect(downButton_, &QAbstractButton::clicked, this, &ServerImageViewer::OnButtonSaveToPc);
    connect(cloudButton_, &QAbstractButton::clicked, this, &ServerImageViewer::OnButtonSaveToCloud);
    connect(fileViewButton_, &QAbstractButton::clicked, this, &ServerImageViewer::OnButtonFileView);
    const auto addKey = [this](Qt::Key key, void (ServerImageViewer::*slot)()) {
        auto* action = new QAction(this);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    addKey(Qt::Key_Left, &ServerImageViewer::OnButtonPrev);
    addKey(Qt::Key_Backspace, &ServerImageViewer::OnButtonPrev);
    addKey(Qt::Key_Right, &ServerImageViewer::OnButtonNext);
    addKey(Qt::Key_Space, &ServerImageViewer::OnButtonNext);
}

ServerImageViewer::~ServerImageViewer()
{
    waitCursor_.Restore();
}

void ServerImageViewer::SetIndexes(quint64 team, quint64 room, quint64 group)
{
    teamIndex_ = team;
    roomIndex_ = room;
    groupIndex_ = group;
}

QString ServerImageViewer::PictureCachePath(quint64 team, const file_info& info)
{
    const QString key = QStringLiteral("%0%1%2").arg(QString::number(team), info.id, QString::number(info.size));
    return QStringLiteral("%0/%1").arg(GetImageCacheDir(), HashHex(key, QCryptographicHash::Sha256));
}

void ServerImageViewer::ShowFile(file_info info)
{
    if (info.id == fileInfo_.id && info.msg == fileInfo_.msg && info.feed == fileInfo_.feed)
        return;
    ShowImage(file_info(), QPixmap());
    progress_ = 0;
    if (info.owner == kAllOnesId) {
        ShowImage(info, info.type == 1 ? fileNonePixmap_ : imageNonePixmap_);
        return;
    }
    switch (info.type) {
    case 2: {
        const QString cachePath = PictureCachePath(teamIndex_, info);
        QPixmap picture;
        if (PixPool::FileExists(cachePath))
            picture = PixPool::LoadPixmapFile(cachePath);
        if (picture.isNull())
            picture = CachedPreview(PreviewUrl(info, PicturePreviewSize));
        if (picture.isNull())
            RequestFile(info, cachePath);
        else
            ShowImage(info, picture);
        break;
    }
    case 3: {
        const QString url = PreviewUrl(info, VideoStillSize);
        const QPixmap still = CachedPreview(url);
        if (still.isNull())
            RequestThumbnail(info, url);
        else
            ShowImage(info, WithVideoMark(still));
        break;
    }
    case 1: {
        const int side = ScaleByDpi(80);
        const QPixmap icon = GetFileTypeIcon(info.name, false).pixmap(side, side, QIcon::Normal, QIcon::Off);
        ownerName_ = TeamPool::GetInstance()->GetUserName(teamIndex_, info.owner);
        ShowImage(info, icon);
        break;
    }
    default:
        break;
    }
}

void ServerImageViewer::RequestFile(const file_info& info, const QString& cachePath)
{
    if (cachePath.isEmpty())
        return;
    requestPending_ = true;
    QFile::remove(cachePath);
    if (!api_.get_file(FileDownloadArg(teamIndex_, info, cachePath), this,
                       reinterpret_cast<void*>(&ImageViewer::OnDownloadProgress), this,
                       reinterpret_cast<void*>(&ServerImageViewer::OnGetFileFinished)))
        requestPending_ = false;
}

void ServerImageViewer::RequestThumbnail(const file_info& info, const QString& url)
{
    if (url.isEmpty())
        return;
    requestPending_ = true;
    get_thumb_file_Arg arg;
    arg.url = url;
    arg.file = info;
    if (!api_.get_thumb_file(arg, this, reinterpret_cast<void*>(&ServerImageViewer::OnGetThumbFileFinished)))
        requestPending_ = false;
}

void ServerImageViewer::ShowPreviewOrRequest(const file_info& info)
{
    const QString url = PreviewUrl(info, PicturePreviewSize);
    const QPixmap preview = CachedPreview(url);
    if (preview.isNull())
        RequestThumbnail(info, url);
    else
        ShowImage(info, preview);
}

void ServerImageViewer::OnGetFileFinished(void* context, get_file_Ret* ret)
{
    auto* viewer = static_cast<ServerImageViewer*>(context);
    viewer->requestPending_ = false;
    const file_info& info = ret->arg.file;
    if (ret->code == 6)
        return;
    if (ret->code == 404) {
        viewer->ShowUnavailable(info);
        return;
    }
    if (ret->code != 0) {
        WriteLog(1, "ServerImageViewer::OnGetFileFinished", "file %s code %d", qPrintable(info.id), ret->code);
        viewer->ShowUnavailable(info);
        viewer->boxes_.Run([viewer] {
            return MsgBox::Information(viewer, tr("FileDownload"), tr("File download is fail. Please try again."),
                                       QMessageBox::Ok, QMessageBox::NoButton);
        });
        return;
    }
    const QPixmap picture = LoadPixmap(ret->arg.path);
    if (picture.isNull()) {
        QFile::remove(ret->arg.path);
        viewer->ShowPreviewOrRequest(info);
        return;
    }
    PixPool::ReplaceCacheFile(ret->arg.path, picture);
    viewer->ShowImage(info, picture);
}

void ServerImageViewer::OnGetThumbFileFinished(void* context, get_thumb_file_Ret* ret)
{
    auto* viewer = static_cast<ServerImageViewer*>(context);
    viewer->requestPending_ = false;
    const file_info& info = ret->arg.file;
    if (ret->code == 6)
        return;
    QPixmap picture;
    if (ret->code != 0 || !picture.loadFromData(ret->image)) {
        viewer->ShowUnavailable(info);
        return;
    }
    PixPool::GetInstance()->AddPixmap(ret->arg.url, picture, true, false);
    viewer->ShowImage(info, info.type == 3 ? WithVideoMark(picture) : picture);
}

void ServerImageViewer::ShowUnavailable(const file_info& info)
{
    // A failed fetch ends the loading state: the spinner would otherwise stay at its last figure.
    // A video keeps its own card, which already tells to play the file elsewhere.
    ShowImage(info, info.type == 2 ? MakeNoticeCard(imageNonePixmap_, tr("not available")) : imageNonePixmap_);
}

bool ServerImageViewer::IsBusy() const
{
    return requestPending_ || api_.GetRequestCount() > 0;
}

void ServerImageViewer::OnButtonPrev()
{
    if (!IsBusy())
        ShowPrev();
}

void ServerImageViewer::OnButtonNext()
{
    if (!IsBusy())
        ShowNext();
}

void ServerImageViewer::EnableFileActions()
{
    const bool image = fileInfo_.type == 2 && fileInfo_.owner != kAllOnesId;
    for (QAction* a :
         {zoomInAction_, zoomOutAction_, copyAction_, zoomInAction2_, zoomOutAction2_, actualSizeAction_, fitAction_})
        a->setEnabled(image);
    originalButton_->setDisabled(!image);
    fitButton_->setDisabled(!image);
    const bool file = fileInfo_.owner != kAllOnesId;
    for (QAction* a : {openAction_, saveToPcAction_, saveToCloudAction_})
        a->setEnabled(file);
    downButton_->setDisabled(!file);
    cloudButton_->setDisabled(!file);
}

void ServerImageViewer::AddContextActions()
{
    contextMenu_.addAction(zoomInAction_);
    contextMenu_.addAction(zoomOutAction_);
    contextMenu_.addAction(copyAction_);
    contextMenu_.addSeparator();
    contextMenu_.addAction(openAction_);
    contextMenu_.addAction(saveToPcAction_);
    contextMenu_.addAction(saveToCloudAction_);
}

void ServerImageViewer::OnButtonOpen()
{
    DownloadToPc(true);
}

void ServerImageViewer::OnButtonSaveToPc()
{
    DownloadToPc(false);
}

void ServerImageViewer::DownloadToPc(bool open)
{
    // One folder question at a time; the viewer may go while it runs.
    if (!TryEnter(downloadBusy_))
        return;
    ReentryGuard guard(this, &downloadBusy_);
    if (fileInfo_.owner == kAllOnesId)
        return;
    FileDownloadOrder order;
    order.team = teamIndex_;
    order.open = open;
    order.files = {fileInfo_};
    ShellServices* shell = ShellServices::GetInstance();
    if (shell && shell->StartFileDownload(this, order))
        shell->SendAnalyticsEvent(QStringLiteral("07_FileViewer"), QStringLiteral("0701_FileViewer"), QString(), {});
}

void ServerImageViewer::OnButtonFileView()
{
    if (!TryEnter(fileViewBusy_))
        return;
    ReentryGuard guard(this, &fileViewBusy_);
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->ShowStorageFileView(teamIndex_, groupIndex_, roomIndex_, fileInfo_.id);
    close();
}

post_storage_files_Arg ServerImageViewer::CloudSaveArg(quint64 team, quint64 room, quint64 group, const file_info& file)
{
    post_storage_files_Arg arg;
    arg.team = team;
    if (file.msg != 0) {
        arg.room = room;
        arg.msgs = {file.msg};
    } else {
        arg.group = group;
        feed_info post;
        post.feed = file.feed;
        post.files = {file};
        arg.feeds = {post};
    }
    return arg;
}

void ServerImageViewer::OnButtonSaveToCloud()
{
    if (waitCursor_.IsSet() || fileInfo_.owner == kAllOnesId)
        return;
    waitCursor_.Set();
    if (!api_.post_storage_files(CloudSaveArg(teamIndex_, roomIndex_, groupIndex_, fileInfo_), this,
                                 reinterpret_cast<void*>(&ServerImageViewer::OnPostStorageFilesFinished))) {
        waitCursor_.Restore();
        boxes_.Run([this] {
            ReportCloudSaveRefused(this, "ServerImageViewer");
            return int(QMessageBox::Ok);
        });
    }
}

void ServerImageViewer::OnPostStorageFilesFinished(void* context, post_storage_files_Ret* ret)
{
    auto* viewer = static_cast<ServerImageViewer*>(context);
    viewer->waitCursor_.Restore();
    if (ret->code != 0)
        WriteLog(1, "ServerImageViewer::OnPostStorageFilesFinished", "code %d", ret->code);
    viewer->boxes_.Run([viewer, ret] {
        ReportCloudSave(viewer, "ServerImageViewer", ret->code);
        return int(QMessageBox::Ok);
    });
}

void ServerImageViewer::ShowToolBox(bool show)
{
    ImageViewer::ShowToolBox(show);
    EnableFileActions();
}

bool ServerImageViewer::DeferClose()
{
    // A pending mark without a request in flight cannot end by itself: let the close go through.
    if (requestPending_ && api_.GetRequestCount() <= 0)
        requestPending_ = false;
    if (!requestPending_)
        return false;
    QTimer::singleShot(CloseRetryMs, this, &QWidget::close);
    return true;
}

void ServerImageViewer::closeEvent(QCloseEvent* event)
{
    // An open box goes first; a download still running is waited for after it.
    if (boxes_.Defer(WindowBoxes::End::Close) || DeferClose()) {
        event->ignore();
        return;
    }
    ImageViewer::closeEvent(event);
}

void ServerImageViewer::reject()
{
    if (!boxes_.Defer(WindowBoxes::End::Close) && !DeferClose())
        ImageViewer::reject();
}
