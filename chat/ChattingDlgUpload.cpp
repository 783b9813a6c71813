/*
 * Sends files and pictures to the room, whether picked, dropped, pasted or captured. UploadFiles
 * queues them and queries the storage; its callback vets the queue, and UploadNextFile then
 * uploads one file at a time, each finished upload being posted as a message and starting the
 * next. A batch with too many files, a folder or an oversized file goes to each member by direct
 * transfer instead. A run is tracked by uploading_, uploadQueue_ and uploadState_, which change
 * together. Saved pictures are kept by clipHolds_ until their upload has opened them, or by
 * relayHolds_ until the direct transfers have taken over.
 */
#include "ChattingDlg.h"

#include "MsgListItemDelegate.h"
#include "MsgListView.h"
#include "common/foundation/DataExchange.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/FileNameHelpers.h"
#include "common/foundation/FolderHelpers.h"
#include "common/foundation/Log.h"
#include "common/foundation/TimeFormat.h"
#include "common/foundation/UserConfig.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/FileDialog.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PreViewDlg.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/ScreenCaptureWidget.h"
#include "transfer/P2P_SessionWidget.h"

#include <QCollator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QMimeData>
#include <algorithm>

#include <algorithm>

namespace {

// What item views put on a drag of their rows.
const QString ItemRowsFormat = QStringLiteral("application/x-qabstractitemmodeldatalist");

// The upload row's thumbnail, read at its size: a picture of up to the largest upload is never
// decoded whole on the GUI thread, only its header and the scaled rows.
QPixmap ReadThumbnail(const QString& path)
{
    QImageReader reader(path);
    // Turns the picture as its orientation data says, so a photo taken sideways appears upright.
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // A file with no readable picture size gets no thumbnail; the upload goes on without one.
    if (!full.isValid())
        return QPixmap();
    const QSize bounds = MsgListItemDelegate::ThumbnailBounds();
    // Only larger pictures are scaled. A very flat one could lose a side to rounding: with bounds
    // of 200 by 200, 4000 by 2 scales to 200 by 0, which expandedTo lifts to 200 by 1.
    if (full.width() > bounds.width() || full.height() > bounds.height())
        reader.setScaledSize(full.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : MsgListItemDelegate::MakeThumbnail(QPixmap::fromImage(image));
}

} // namespace

// True means the caller must stop; the member has been told why in a notice row.
bool ChattingDlg::RefuseWhileUploading()
{
    if (!IsUploading())
        return false;
    AddNoticeRow(tr("Other files are already transferred."));
    return true;
}

// True means the caller may go on: nothing was uploading, or the member agreed to cancel. Here
// only the flag is set, while OnFileUploadCancel also clears the running call and moves on to the
// next file.
bool ChattingDlg::ConfirmCancelUpload()
{
    if (!IsUploading())
        return true;
    if (MsgBox::QuestionWithTexts(this, tr("Notice"),
                                  tr("There is a file being transferred. Are you sure you want to cancel the "
                                     "transfer?"),
                                  tr("yes"), tr("no")) != QMessageBox::Yes)
        return false;
    uploadState_.cancel = true;
    return true;
}

void ChattingDlg::SetAttachButtonsEnabled(bool enabled)
{
    fileButton_->setEnabled(enabled);
    cloudButton_->setEnabled(enabled);
    captureButton_->setEnabled(enabled);
}

void ChattingDlg::OnFileButtonClicked()
{
    inputText_->HideTagPopup();
    if (RefuseWhileUploading())
        return;
    UserConfig* account = GetUserConfig();
    // Starts in the folder used last, or in the documents folder when there is no account or
    // nothing was remembered.
    QString folder = account ? account->GetLastOpenDirPath() : QString();
    if (folder.isEmpty())
        folder = GetDocumentsDir();
    FileDialog dialog(this, tr("Select Files"), DialogStartFolder(folder), tr("Files(*.*)"));
    // Keeps the member from renaming or deleting files from within the dialog.
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (account)
        account->SetLastOpenDirPath(dialog.directory().absolutePath());
    UploadFiles(dialog.selectedFiles());
}

// Entries without a usable local path are dropped, and if none is left nothing happens.
void ChattingDlg::OnDropFile(const QList<QUrl>& files)
{
    if (RefuseWhileUploading())
        return;
    QStringList paths;
    CollectDroppedLocalFiles(files, paths);
    paths.removeAll(QString());
    if (!paths.isEmpty())
        UploadFiles(paths);
}

// Returns true when the files were queued behind a running upload or a new run has begun, and
// false when nothing is being uploaded, including when the batch went to direct transfer.
bool ChattingDlg::UploadFiles(const QStringList& files)
{
    if (files.isEmpty())
        return false;
    if (uploading_) {
        // A run is going (a preview's Send, say): the files wait their turn behind the others.
        uploadQueue_ += files;
        return true;
    }
    uploadQueue_ = files;
    // The whole batch is diverted, not just the files above the limit.
    if (uploadQueue_.size() > MaxUploadFiles) {
        StartDirectTransfer(uploadQueue_, tr("Beyond the limited number of files to transfer.") + QLatin1Char(' ') +
                                              tr("try to p2p transmission."));
        uploadQueue_.clear();
        return false;
    }
    uploading_ = true;
    uploadState_.cancel = false;
    get_storage_Arg arg;
    arg.team = team_;
    // If the call does not start, no reply will end the run, so the flag is taken back here.
    if (!api_.get_storage(arg, this, reinterpret_cast<void*>(&ChattingDlg::_get_storage_finished_callback)))
        uploading_ = false;
    return uploading_;
}

// Only the reply's code is looked at. The files are checked here, before the first upload, so that
// a batch is either uploaded or transferred directly as a whole.
void ChattingDlg::_get_storage_finished_callback(void* context, get_storage_Ret* ret)
{
    auto* self = static_cast<ChattingDlg*>(context);
    // Comes before the closing check, so the run's state is cleaned up after an error even in a
    // closing window. Code 6 ends the run without a box.
    if (ret->code != 0) {
        self->uploading_ = false;
        self->uploadQueue_.clear();
        self->clipHolds_.clear();
        if (ret->code != 6 && !self->closing_)
            MsgBox::Information(self, tr("error"), tr("unknown error."), QMessageBox::Ok);
        return;
    }
    if (self->closing_) {
        self->uploading_ = false;
        return;
    }
    // One unsuitable entry decides for all: with a text file, a folder and a picture queued, all
    // three go by direct transfer. Links are passed over here and reported by UploadNextFile.
    for (const QString& path : qAsConst(self->uploadQueue_)) {
        const QFileInfo file(path);
        if (file.isSymLink())
            continue;
        QString reason;
        if (file.isDir())
            reason = tr("Folders can not be added.");
        else if (file.size() > MaxUploadFileSize)
            reason = tr("You can upload up to %0 per file.").arg(FormatFileSize(MaxUploadFileSize));
        if (reason.isEmpty())
            continue;
        // The run is ended before the transfer starts, with the names copied out first because the
        // queue is emptied.
        const QStringList queue = self->uploadQueue_;
        self->uploadQueue_.clear();
        self->uploading_ = false;
        self->StartDirectTransfer(queue, QStringLiteral("%0 %1").arg(reason, tr("try to p2p transmission.")));
        return;
    }
    self->UploadNextFile();
}

// Starts one upload and returns; the finished callback or a cancel calls it again for the next.
// The loop goes round only for files that could not be started, and once the queue is empty the
// run ends.
void ChattingDlg::UploadNextFile()
{
    if (closing_) {
        uploading_ = false;
        uploadQueue_.clear();
        clipHolds_.clear();
        return;
    }
    while (!uploadQueue_.isEmpty()) {
        SetAttachButtonsEnabled(false);
        const QString path = uploadQueue_.takeFirst();
        const QFileInfo file(path);
        // Looked at again because a file can disappear or be replaced while it waits behind
        // others.
        if (!file.exists() || file.isSymLink()) {
            // The rest of the run goes on; the member learns which file stayed behind.
            AddNoticeRow(file.isSymLink()
                             ? tr("%0 was not sent: a link is not uploaded.").arg(file.fileName())
                             : tr("%0 could not be sent: the file is no longer there.").arg(file.fileName()));
            continue;
        }
        const bool picture = FileTypeByExtension(file.fileName()) == 2;
        if (picture) {
            const QPixmap thumbnail = ReadThumbnail(path);
            // The thumbnail is in the pool, under the file's name, before the row that shows it is
            // added.
            if (!thumbnail.isNull())
                PixPool::GetInstance()->AddImage(file.fileName(), thumbnail);
        }
        // This one id ties the row, uploadState_ and the request together: the reply finds its row
        // by it, and a cancel is checked against it.
        const qint64 temporaryId = NextTemporaryId();
        const QModelIndex row = AddPendingFileRow(picture ? RowUploadImage : RowUploadFile, file, temporaryId);
        ScrolltoLast();
        uploadState_.Start(temporaryId, row);
        post_files_premium_Arg arg;
        arg.team = team_;
        arg.stash = 1;
        arg.path = path;
        arg.spare = quint64(temporaryId);
        // Uploads use uploadApi_ rather than api_, so a cancel can clear it without touching the
        // message calls.
        const bool started = uploadApi_.post_files_premium(
            arg, &uploadState_, reinterpret_cast<void*>(&MsgListItemDelegate::OnUploadProgress), this,
            reinterpret_cast<void*>(&ChattingDlg::_post_files_finished_callback));
        ReleaseClipHold(path); // the upload reads from its own open file now
        if (started)
            return;
        // The failed row stays and the loop takes the next file.
        MarkRowFailed(temporaryId);
    }
    uploading_ = false;
    // A fresh state also drops the last row's id, so no row is taken for the running upload.
    uploadState_ = ChatUploadState();
    SetAttachButtonsEnabled(true);
}

void ChattingDlg::ReleaseClipHold(const QString& path)
{
    // remove_if only moves the kept holds to the front; the erase then destroys the rest, which is
    // what gives them up.
    clipHolds_.erase(std::remove_if(clipHolds_.begin(), clipHolds_.end(),
                                    [&path](const FileHold& hold) { return hold.Path() == path; }),
                     clipHolds_.end());
}

// Adds the row shown during the upload. It carries the temporary id as its message number until
// the posted message's real one replaces it; a file that is gone gets no row.
QModelIndex ChattingDlg::AddPendingFileRow(int kind, const QFileInfo& local, qint64 temporaryId)
{
    if (!local.exists())
        return QModelIndex();
    const QString path = local.filePath();
    msg_info row;
    // The painter shows name and size from here: no look at the disk at every paint.
    row.file.name = local.fileName();
    row.file.size = quint64(local.size());
    row.msg = quint64(temporaryId);
    row.user = SessionStore::GetInstance()->GetMyUserIndex();
    row.team = team_;
    row.room = roomInfo_.room;
    row.type = kind;
    // The row holds the local path, whereas the message posted later carries the id of the stored
    // file.
    row.content = path;
    return msgListView_->GetModel()->AppendMessage(row);
}

// An upload alone shows nothing to the others: the stored file's id still has to be posted as a
// message. Success and failure both move the run on to the next file.
void ChattingDlg::_post_files_finished_callback(void* context, post_files_premium_Ret* ret)
{
    auto* self = static_cast<ChattingDlg*>(context);
    if (self->closing_)
        return;
    const qint64 temporaryId = qint64(ret->arg.spare);
    if (ret->code == 0 && !ret->files.isEmpty()) {
        // The next file starts at once; this one's message follows.
        self->UploadNextFile();
        post_message_Arg arg;
        arg.room = self->roomInfo_.room;
        arg.type = MsgFile;
        arg.content = ret->files.first().id;
        // The temporary id travels on in spare2, where _post_message_files_finished_callback looks
        // for it.
        arg.spare2 = quint64(temporaryId);
        if (!self->api_.post_message(arg, self,
                                     reinterpret_cast<void*>(&ChattingDlg::_post_message_files_finished_callback)))
            self->MarkRowFailed(temporaryId);
        return;
    }
    // Code 6 takes the row away without a word; other failures leave it marked as failed.
    if (ret->code == 6) {
        self->RemovePendingRow(quint64(temporaryId));
    } else {
        // A stored file the reply does not name is no success either.
        self->MarkRowFailed(temporaryId);
        if (ret->code == 9 || ret->code == 413)
            MsgBox::Information(self, tr("FileUpload"), tr("You can not upload capacity is insufficient."),
                                QMessageBox::Ok);
    }
    // One failed file does not stop those behind it.
    self->UploadNextFile();
}

void ChattingDlg::_post_message_files_finished_callback(void* context, post_message_Ret* ret)
{
    auto* self = static_cast<ChattingDlg*>(context);
    if (self->closing_)
        return;
    const qint64 temporaryId = qint64(ret->arg.spare2);
    if (ret->code != 0) {
        self->MarkRowFailed(temporaryId);
        self->msgListView_->viewport()->update();
        if (ret->code == 9)
            MsgBox::Information(self, tr("Notice"), tr("You can not upload capacity is insufficient."),
                                QMessageBox::Ok);
        return;
    }
    // The message can arrive from the room before this reply does. Its number is then in
    // arrivedMsgs_ and the pending row is removed, as the file would otherwise appear twice. If it
    // has not arrived, the pending row takes over the real number and becomes the message.
    if (self->arrivedMsgs_.remove(qint64(ret->msg))) {
        self->RemovePendingRow(quint64(temporaryId));
    } else if (msg_info* pending = self->msgListView_->GetModel()->FindMsg(quint64(temporaryId))) {
        pending->msg = ret->msg;
    }
    self->RequestNewerMessages();
    self->msgListView_->RestartImageTimer();
}

// Acts only on the row whose upload is running; a row that has finished or failed does not match
// rowId and is left alone.
void ChattingDlg::OnFileUploadCancel(QModelIndex index)
{
    const msg_info* row = msgListView_->GetModel()->GetMsg(index);
    if (!uploading_ || !row || qint64(row->msg) != uploadState_.rowId)
        return;
    // Stopped here rather than at the next progress report: an upload whose bytes are all sent
    // reports none while it waits for the answer.
    uploadState_.cancel = true;
    uploadApi_.Clear();
    // The pointer leads into the model, so row is not used after its entry is removed.
    RemovePendingRow(row->msg);
    UploadNextFile();
}

// Asks for a relay to each other member; every reply then starts that member's transfer. The same
// files go to all of them, carried in spare.
void ChattingDlg::StartDirectTransfer(const QStringList& files, const QString& message)
{
    // The pasted pictures among the files stay held until every member's session has its own hold.
    std::move(clipHolds_.begin(), clipHolds_.end(), std::back_inserter(relayHolds_));
    clipHolds_.clear();
    if (files.isEmpty())
        return;
    AddNoticeRow(message);
    for (quint64 user : qAsConst(roomInfo_.users)) {
        post_relay_Arg arg;
        arg.team = team_;
        arg.user = user;
        arg.spare = files;
        // Adds 1 for a call that started and 0 for one that did not, so three members with one
        // failed start leave 2 replies to wait for.
        pendingRelays_ +=
            api_.post_relay(arg, this, reinterpret_cast<void*>(&ChattingDlg::_post_relay_finished_callback));
    }
    // With no reply to come, nothing else would let go of the pictures.
    if (pendingRelays_ == 0)
        relayHolds_.clear();
}

void ChattingDlg::_post_relay_finished_callback(void* context, post_relay_Ret* ret)
{
    auto* self = static_cast<ChattingDlg*>(context);
    if (self->closing_)
        return;
    // The transfer takes its holds from relayHolds_, so it must start before the count can drop to
    // zero and clear them.
    self->StartRelayedTransfer(*ret);
    if (--self->pendingRelays_ <= 0) {
        self->pendingRelays_ = 0;
        self->relayHolds_.clear();
    }
}

// Every outcome that prevents the transfer becomes a notice row, so one member who cannot be
// reached does not affect the others.
void ChattingDlg::StartRelayedTransfer(const post_relay_Ret& relay)
{
    const user_info* member = TeamPool::GetInstance()->FindUser(relay.arg.team, relay.arg.user);
    if (!member) {
        AddNoticeRow(tr("can't not get other user info."));
        return;
    }
    if (relay.code == 403 || relay.code == 404) {
        AddNoticeRow(member->name + tr(" is not logon in pc."));
        return;
    }
    if (relay.code != 0) {
        AddNoticeRow(tr("unknown error."));
        return;
    }
    // Each session gets holds of its own, which is why relayHolds_ can be cleared after the last
    // reply while transfers still run.
    if (!P2P_SessionWidget::GetInstance()->StartSendSession(roomInfo_.room, member->name, relay, relay.arg.spare,
                                                            HoldAgain(relayHolds_)))
        AddNoticeRow(tr("can't not get other ip info."));
}

// The capture widget has no parent and deletes itself on closing. The picture comes back by
// signal, and Qt drops the connection if this window goes first.
void ChattingDlg::OnCaptureButtonClicked()
{
    inputText_->HideTagPopup();
    auto* capture = new ScreenCaptureWidget(nullptr);
    capture->setAttribute(Qt::WA_DeleteOnClose);
    connect(capture, &ScreenCaptureWidget::sig_CaptureImage, this, &ChattingDlg::OnCaptureImage);
    capture->show();
    capture->activateWindow();
}

void ChattingDlg::OnCaptureImage(QPixmap captureImage)
{
    // Checked now and not when the capture began, because an upload may have started in the
    // meantime.
    if (captureImage.isNull() || RefuseWhileUploading())
        return;
    const UserConfig* account = GetUserConfig();
    if (account && account->GetPreViewChattImage())
        ShowImagePreview(captureImage);
    else
        OnSendImageFile(captureImage);
}

// A pasted picture is confirmed in the preview or, with that setting off, by a question. A
// captured one skips the question.
void ChattingDlg::OnAttachImage(QPixmap& pix)
{
    if (pix.isNull() || RefuseWhileUploading())
        return;
    const UserConfig* account = GetUserConfig();
    if (account && account->GetPreViewChattImage()) {
        ShowImagePreview(pix);
        return;
    }
    const int answer = MsgBox::Question(this, tr("ClipboardImage"), tr("Do you want to send the clipboard image?"),
                                        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        OnSendImageFile(pix);
}

// Writes the picture to the clip cache as a JPG named after the product and the current time, then
// uploads it like any other file.
void ChattingDlg::OnSendImageFile(QPixmap& pixmap)
{
    const EditionConfig* edition = GetEditionConfig();
    const QString product = edition ? edition->GetProductName() : QString();
    const QString path = QStringLiteral("%0/%1_%2.jpg").arg(GetClipCacheDir(), product, CurrentTimeStampText());
    if (pixmap.save(path, "JPG", 100)) {
        // The hold is taken before UploadFiles, which may pass it straight on to relayHolds_ if
        // the batch goes by direct transfer.
        clipHolds_.emplace_back(path);
        UploadFiles({path});
    } else
        WriteLog(1, QStringLiteral("ChattingDlg::OnSendImageFile"), "the picture could not be saved");
}

// Shows one preview at a time. Nothing is saved or uploaded until its sig_send reaches
// OnSendImageFile.
void ChattingDlg::ShowImagePreview(const QPixmap& picture)
{
    if (preview_)
        preview_->close();
    preview_ = new PreViewDlg(this, picture);
    preview_->setWindowTitle(QStringLiteral("%0 (%1)").arg(tr("image transfer"), windowTitleText_));
    preview_->setAttribute(Qt::WA_DeleteOnClose);
    connect(preview_, &PreViewDlg::sig_send, this, &ChattingDlg::OnSendImageFile);
    preview_->show();
}

void ChattingDlg::dragEnterEvent(QDragEnterEvent* event)
{
    // The drag is left unaccepted during an upload, so Qt delivers no drop for it.
    if (IsUploading())
        return;
    const QMimeData* data = event->mimeData();
    if (data->hasUrls()) {
        event->acceptProposedAction();
    } else if (data->hasFormat(ItemRowsFormat) && AcceptsDraggedRows(event->source())) {
        // Always a copy: a view whose rows were taken by a move deletes them.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void ChattingDlg::dropEvent(QDropEvent* event)
{
    // Dragged rows come first; if DropDraggedRows declines them, the drop is still tried as a list
    // of files.
    if (event->mimeData()->hasFormat(ItemRowsFormat) && DropDraggedRows(event->source())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    // The natural order of a file manager: "file2" before "file10".
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(urls.begin(), urls.end(),
              [&collator](const QUrl& a, const QUrl& b) { return collator.compare(a.toString(), b.toString()) < 0; });
    OnDropFile(urls);
    event->acceptProposedAction();
}
