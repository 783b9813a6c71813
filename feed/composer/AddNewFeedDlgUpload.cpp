/*
 * Collects attachments from the file picker, the cloud window, screen captures, pasted pictures
 * and drops, then takes them through the upload. The storage answer starts the chain: CheckStorage
 * fills pendingItems_, SetUploading locks the form and UploadNextFile works through the queue,
 * pausing at each local file until _post_files_finished_callback resumes it. When the queue is
 * empty, SendFeed takes over. The ids gather in fileIds_ in list order, and each uploaded item
 * also keeps its own in storedId_, so that a repeated try doesn't send it again. The uploading_
 * flag keeps the attachment slots from changing the list meanwhile.
 */
#include "AddNewFeedDlg.h"

#include "AttachFilesTransferWidget.h"
#include "ImageAttachList.h"
#include "ImageAttachListItem.h"

#include "common/foundation/EditionConfig.h"
#include "common/foundation/FolderHelpers.h"
#include "common/foundation/TimeFormat.h"
#include "common/session/ShellServices.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinToggleButton.h"
#include "common/widgets/ScreenCaptureWidget.h"
#include "common/widgets/TabCountButton.h"
#include "directory/TeamComboBox.h"
#include "storage/MyCloudDlg.h"
#include "storage/MyCloudTreeWidget.h"

#include <QCollator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QProgressBar>

#include <algorithm>

namespace {

// The MIME type Qt's item views give to dragged rows. It doesn't tell which view they come from,
// so the drag and drop handlers also check the source.
const QString ItemListFormat = QStringLiteral("application/x-qabstractitemmodeldatalist");
constexpr int CloudDlgOffsetX = 50;
constexpr int CloudDlgOffsetY = 40;

} // namespace

void AddNewFeedDlg::SortDroppedUrls(QList<QUrl>& urls)
{
    // The C locale's collation knows no numbers; English collation stands in for it.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The whole URL is compared, folder included. The sort is stable, so names that compare equal,
    // such as A.txt and a.txt, stay in the order they were dropped.
    std::stable_sort(urls.begin(), urls.end(), [&collator](const QUrl& a, const QUrl& b) {
        return collator.compare(a.toString(), b.toString()) < 0;
    });
}

void AddNewFeedDlg::OnImageButtonClicked()
{
    if (uploading_)
        return;
    if (imageList_->SelectFiles())
        emit imageList_->sig_Show();
}

void AddNewFeedDlg::OnCloudButtonClicked()
{
    if (uploading_)
        return;
    // The cloud window is opened for the team of the chosen group, so a group has to be chosen
    // first.
    const feedgroups_info group = CurrentRecord();
    if (group.feedgroup == 0) {
        NoticeWithIcon(tr("Notice"), tr("Please select feed group."));
        return;
    }
    // cloudDlg_ is a QPointer and the window deletes itself on close, so a non-null value means it
    // still exists and only needs to come to the front.
    if (cloudDlg_) {
        cloudDlg_->activateWindow();
        return;
    }
    cloudDlg_ = new MyCloudDlg(this, qint64(group.team));
    cloudDlg_->setAttribute(Qt::WA_DeleteOnClose);
    connect(cloudDlg_, &MyCloudDlg::sig_cloudAttach, this, &AddNewFeedDlg::OnCloudAttach);
    cloudDlg_->show();
    cloudDlg_->move(pos() + QPoint(CloudDlgOffsetX, CloudDlgOffsetY));
}

void AddNewFeedDlg::OnCloudAttach(QVector<file_info>& files)
{
    if (uploading_)
        return;
    // The list is opened only if it grew, as a call that adds nothing should not bring it up.
    const int before = imageList_->count();
    imageList_->AddCloudFiles(files);
    if (imageList_->count() > before)
        emit imageList_->sig_Show();
}

void AddNewFeedDlg::OnCaptureButtonClicked()
{
    if (uploading_)
        return;
    captureWidget_ = new ScreenCaptureWidget(nullptr);
    connect(captureWidget_, &ScreenCaptureWidget::sig_CaptureImage, this, &AddNewFeedDlg::OnCaptureImage);
    captureWidget_->setAttribute(Qt::WA_DeleteOnClose);
    captureWidget_->show();
    captureWidget_->activateWindow();
}

void AddNewFeedDlg::OnCaptureImage(QPixmap image)
{
    if (!image.isNull())
        SaveAndAttachImage(image);
}

void AddNewFeedDlg::OnAttachImage(QPixmap& pix)
{
    SaveAndAttachImage(pix);
}

// Writes the picture to the clip folder, because the upload works from a file path. If saving
// fails, nothing is attached and no notice is shown.
void AddNewFeedDlg::SaveAndAttachImage(const QPixmap& pixmap)
{
    const EditionConfig* edition = GetEditionConfig();
    // The three-argument arg() fills all places in one pass, so a percent sign in the product name
    // is not taken for a place marker.
    const QString path =
        QStringLiteral("%0/%1_%2.jpg")
            .arg(GetClipCacheDir(), edition ? edition->GetProductName() : QString(), CurrentTimeStampText());
    if (!pixmap.save(path, nullptr, 100))
        return;
    // Taken before the file enters the list, so the attached picture is already covered by its
    // hold.
    clipHolds_.emplace_back(path);
    imageList_->AddFile(path, nullptr);
    emit imageList_->sig_Show();
}

void AddNewFeedDlg::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    // Rows from another item view carry the same format, so they count only when dragged from the
    // open cloud window's own tree. cloudDlg_ is tested before GetTree() is called on it.
    if (data->hasUrls() || (data->hasFormat(ItemListFormat) && cloudDlg_ && event->source() == cloudDlg_->GetTree()))
        event->acceptProposedAction();
}

void AddNewFeedDlg::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasUrls()) {
        QList<QUrl> urls = data->urls();
        SortDroppedUrls(urls);
        emit sig_DropFile(urls);
        event->acceptProposedAction();
        return;
    }
    if (data->hasFormat(ItemListFormat) && cloudDlg_ && event->source() == cloudDlg_->GetTree()) {
        QVector<file_info> files;
        bool folder = false;
        cloudDlg_->GetSelectedFiles(files, folder);
        // A folder in the selection brings the notice but doesn't stop the drop: the files
        // selected with it are still attached.
        if (folder)
            NoticeWithIcon(tr("Notice"), tr("Folders can not be added."));
        if (!uploading_)
            OnCloudAttach(files);
        event->acceptProposedAction();
        return;
    }
    QDialog::dropEvent(event);
}

void AddNewFeedDlg::OnEditDropFile(QList<QUrl>& urls)
{
    if (uploading_)
        return;
    QStringList paths;
    bool folder = false;
    for (const QUrl& url : qAsConst(urls)) {
        const QFileInfo info(url.toLocalFile());
        // Has to come before the folder test, because isDir() follows links: a link to a folder is
        // skipped silently instead of raising the folder notice.
        if (info.isSymLink())
            continue;
        if (info.isDir()) {
            folder = true;
            continue;
        }
        paths.append(info.filePath());
    }
    // Shown once after the loop, however many folders were dropped; the plain files among them are
    // still added.
    if (folder)
        NoticeWithIcon(tr("Notice"), tr("Folders can not be added."));
    imageList_->AddFiles(paths);
    emit imageList_->sig_Show();
}

void AddNewFeedDlg::OnImageWidgetToggled()
{
    imageList_->doItemsLayout();
    emit imageList_->sig_NeedToAdjust();
    imageWidget_->setVisible(!imageWidget_->isVisible());
}

void AddNewFeedDlg::OnShowListWidget()
{
    // isHidden() tells whether the area itself was hidden, whereas isVisible() would also be false
    // while the dialog is not on screen.
    if (imageWidget_->isHidden()) {
        imageList_->doItemsLayout();
        emit imageList_->sig_NeedToAdjust();
        imageWidget_->show();
    }
    // Also needed when the area was already open, as new items may have changed the height and the
    // counts.
    emit imageList_->sig_NeedToAdjust();
}

void AddNewFeedDlg::AdjustControl()
{
    // The area grows with its content up to the cap: at unscaled size a need of 150 gives 150 and
    // a need of 400 gives 210. A result of 0 or less keeps the current height, while the badges
    // are refreshed in any case.
    const int needed = imageList_->AdjustHeight();
    if (needed > 0) {
        imageWidget_->setFixedHeight(qMin(needed, ScaleByDpi(AttachAreaMaxHeight)));
        imageList_->doItemsLayout();
    }
    imageButton_->badgeCount = imageList_->GetLocalFileCount();
    cloudButton_->badgeCount = imageList_->GetCloudFileCount();
    imageButton_->update();
    cloudButton_->update();
    inputWidget_->update();
}

bool AddNewFeedDlg::HasLocalFiles() const
{
    return imageList_->GetLocalFileCount() > 0;
}

void AddNewFeedDlg::_get_storage_finished_callback(void* context, get_storage_Ret* ret)
{
    auto* self = static_cast<AddNewFeedDlg*>(context);
    // The upload callback reports this code as a cancel; here it ends the attempt without a
    // notice.
    if (ret->code == 6)
        return;
    if (ret->code != 0) {
        self->Notice(tr("error"), tr("unknown error."));
        return;
    }
    if (self->imageList_->count() == 0) {
        self->SendFeed();
        return;
    }
    if (!self->CheckStorage(*ret))
        return;
    self->SetUploading(true);
    self->UploadNextFile();
}

// Decides whether the attachments fit and, on success, leaves pendingItems_ filled as the queue
// for UploadNextFile, cloud items included. The refusals inside the loop empty it again. Sizes
// equal to a limit still pass.
bool AddNewFeedDlg::CheckStorage(const get_storage_Ret& ret)
{
    const quint64 used = ret.usesize;
    // Tested before the subtraction below, since the values are unsigned and a use above the
    // capacity would wrap to a huge remainder. Cloud items need no new room, so they alone don't
    // trigger it.
    if (HasLocalFiles() && storageCapacity_ < used) {
        AskCapacity(ret.arg.team);
        return false;
    }
    const quint64 remaining = storageCapacity_ - used;
    quint64 total = 0;
    pendingItems_ = imageList_->GetTypedItems();
    for (const ImageAttachListItem* item : qAsConst(pendingItems_)) {
        const QFileInfo info(item->path_);
        // A file stored for an earlier try takes no more room.
        if (!item->IsLocal() || !item->storedId_.isEmpty() || info.isSymLink() || info.isDir())
            continue;
        const quint64 size = quint64(qMax<qint64>(0, info.size()));
        if (size > fileSizeLimit_) {
            pendingItems_.clear();
            Notice(tr("notice"), tr("You can upload up to %0 per file.").arg(FormatFileSize(qint64(fileSizeLimit_))));
            return false;
        }
        // With 30 GB of capacity and 29.5 GB used, 512 MB remain: a first file of 300 MB passes, a
        // second brings the total to 600 MB and is refused before anything is sent.
        total += size;
        if (total > remaining) {
            pendingItems_.clear();
            AskCapacity(ret.arg.team);
            return false;
        }
    }
    return true;
}

void AddNewFeedDlg::AskCapacity(quint64 team)
{
    const QString text = tr("%0 capacity is exceeded could not upload the file.").arg(tr("my cloud")) +
                         QStringLiteral("\n%0\n").arg(tr("Please try and clean up the capacity of the file and upload "
                                                         "it again.")) +
                         tr("would you open the %0?").arg(tr("my cloud"));
    if (boxes_.Run([&] { return MsgBox::Question(this, tr("notice"), text); }) != QMessageBox::Yes)
        return;
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->OpenCloudWeb(team);
}

void AddNewFeedDlg::SetUploading(bool on)
{
    // Cleared only at the start of a run, so a new try never mixes its ids with those of the last
    // one.
    if (on)
        fileIds_.clear();
    uploading_ = on;
    uploadingItem_ = nullptr;
    LockForm(on);
}

// The flags are set before LockForm, which reads posting_ to choose the button's text and state.
// Clearing uploading_ also makes CancelUpload do nothing from here on.
void AddNewFeedDlg::SetPosting(bool on)
{
    posting_ = on;
    uploading_ = false;
    uploadingItem_ = nullptr;
    LockForm(on);
}

void AddNewFeedDlg::LockForm(bool locked)
{
    // The casts give the braced list one element type; without them its type could not be deduced
    // from the different button classes.
    for (QWidget* control : {static_cast<QWidget*>(teamCombo_), inputWidget_, static_cast<QWidget*>(imageButton_),
                             static_cast<QWidget*>(cloudButton_), static_cast<QWidget*>(captureButton_),
                             static_cast<QWidget*>(forcingPushButton_)})
        control->setEnabled(!locked);
    writetButton_->setText(posting_ ? tr("Posting") : locked ? tr("Cancel") : tr("Post"));
    // The button stays usable during an upload, when it reads Cancel, and is disabled only while
    // the post itself is on its way.
    writetButton_->setEnabled(!posting_);
    imageList_->busy_ = locked;
    imageList_->SetItemsState(!locked);
    imageList_->viewport()->update();
}

void AddNewFeedDlg::CancelUpload(bool tell)
{
    if (!uploading_)
        return;
    // An upload whose bytes are all sent reports no more progress, so the cancel request would
    // never reach it: the request is aborted here instead.
    const bool running = uploadApi_.GetRequestCount() != 0;
    if (running)
        uploadApi_.Clear();
    pendingItems_.clear();
    SetUploading(false);
    if (running && tell)
        Notice(tr("FileUpload"), tr("It has been canceled."));
}

// Cloud and already stored items add their ids at once; a local file starts a request and returns.
// For a cloud item, a new local file and a stored one, the first call adds the cloud id and sends
// the file, the callback adds the new id, and the second call adds the stored id and reaches
// SendFeed, so list order is kept.
void AddNewFeedDlg::UploadNextFile()
{
    while (!pendingItems_.isEmpty()) {
        ImageAttachListItem* item = pendingItems_.takeFirst();
        auto* overlay = new AttachFilesTransferWidget(imageList_);
        overlay->SetMode(1);
        imageList_->setItemWidget(item, overlay);
        if (item->IsCloud() || !item->storedId_.isEmpty()) {
            overlay->GetProgressBar()->hide();
            fileIds_.append(item->IsCloud() ? item->fileId_ : item->storedId_);
            continue;
        }
        post_files_premium_Arg arg;
        arg.team = CurrentRecord().team;
        arg.stash = 1;
        arg.path = item->path_;
        // The casts to void* hide the signatures from the compiler, so the callbacks must be kept
        // in step with the api by hand. The overlay is passed along with the progress function,
        // the dialog with the finishing one.
        if (!uploadApi_.post_files_premium(arg, overlay, reinterpret_cast<void*>(&ImageAttachList::UploadProgress),
                                           this,
                                           reinterpret_cast<void*>(&AddNewFeedDlg::_post_files_finished_callback))) {
            SetUploading(false);
            Notice(tr("FileUpload"), tr("File upload is fail. Please try again."));
            return;
        }
        uploadingItem_ = item;
        return;
    }
    SendFeed();
}

void AddNewFeedDlg::_post_files_finished_callback(void* context, post_files_premium_Ret* ret)
{
    auto* self = static_cast<AddNewFeedDlg*>(context);
    switch (ret->code) {
    case 0:
        // An answer that arrives after the upload state was left is dropped, so it neither adds an
        // id nor sends a post.
        if (!self->uploading_ || ret->files.isEmpty())
            return;
        // Kept on the item beyond this run: if the second of three files fails, the next try
        // reuses the first one's id and uploads the other two.
        if (self->uploadingItem_)
            self->uploadingItem_->storedId_ = ret->files.first().id;
        self->fileIds_.append(ret->files.first().id);
        if (!self->pendingItems_.isEmpty())
            self->UploadNextFile();
        else
            self->SendFeed();
        return;
    case 9:
    case 413:
        self->Notice(tr("FileUpload"), tr("You can not upload capacity is insufficient."));
        break;
    case 6:
        self->Notice(tr("FileUpload"), tr("It has been canceled."));
        break;
    default:
        self->Notice(tr("FileUpload"), tr("File upload is fail. Please try again."));
        break;
    }
    // Reached by the failure codes alone. The rest of the queue is dropped and the form unlocked,
    // while the list keeps its items for another try.
    self->pendingItems_.clear();
    self->SetUploading(false);
}
