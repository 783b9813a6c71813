/*
 * Turns the selection in the file list into actions. A changed selection decides which buttons
 * show, and the slots then read the selection again when they run. Opening and downloading build
 * one order for the shell, which does the transfer. Saving to the cloud sends message and feed
 * references to the service and ends in a static callback that reports the result. Running a file
 * opens the image viewer with the current query and list.
 */
#include "StorageFileView.h"

#include "StorageChatRoomListWidget.h"
#include "StorageFeedGroupListWidget.h"
#include "StorageFileListView.h"
#include "StorageFileModel.h"
#include "StorageImageViewer.h"
#include "common/session/ShellServices.h"

#include "common/session/FileDownloadOrder.h"
#include "common/widgets/MenuPlacement.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

// What the member does with the selected files: open, download, view, and save them to the personal cloud.

QModelIndexList StorageFileView::SelectedRows() const
{
    // Returns only rows selected across all their columns, each as its index in column 0.
    return fileList_->selectionModel()->selectedRows(0);
}

void StorageFileView::ReportEvent(const char* label)
{
    // Reporting is optional: without a shell the event is dropped. Only the label differs between
    // calls.
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->SendAnalyticsEvent(QStringLiteral("06_SharedFiles"), QStringLiteral("0601_Open"), QLatin1String(label),
                                  {});
}

// The two arguments hold only what changed, so the whole selection is read again. One row with an
// owner other than kAllOnesId is enough to show the buttons, and the loop stops there. With rows
// "none, owned, none" it stops at the second. An empty selection hides them.
void StorageFileView::OnFileSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    const QModelIndexList rows = SelectedRows();
    openBtn_->setVisible(rows.size() == 1);
    bool owned = false;
    for (const QModelIndex& row : rows) {
        if (model_->GetFileInfo(row.row()).owner != kAllOnesId) {
            owned = true;
            break;
        }
    }
    cloudBtns_->setVisible(owned);
    navigationBarWidget_->update();
}

void StorageFileView::OnFileViewContextMenu(const QModelIndex&)
{
    // The buttons' visibility stands for "something here can be saved", so the menu follows the
    // same rule as the bar.
    if (!cloudBtns_->isVisible())
        return;
    openAction_->setVisible(SelectedRows().size() == 1);
    PopupMenuAt(contextMenu_, QCursor::pos());
}

void StorageFileView::OnFileOpen()
{
    const QModelIndexList rows = SelectedRows();
    // Open works on a single file, so none or several selected rows do nothing.
    if (rows.size() != 1)
        return;
    DownloadFiles(rows, model_->GetTeamIndex(), true);
    ReportEvent("060102_Open_OtherApp");
}

void StorageFileView::OnFileSave()
{
    const QModelIndexList rows = SelectedRows();
    if (rows.isEmpty()) {
        // Run through boxes_, so that a close request during the box waits until it has returned.
        boxes_.Run([this] {
            return MsgBox::Information(this, tr("Notice"), tr("There is no selected item."), QMessageBox::Ok,
                                       QMessageBox::NoButton);
        });
        return;
    }
    DownloadFiles(rows, model_->GetTeamIndex(), false);
    ReportEvent("060201_Save_Local");
}

// Hands the usable rows to the shell as one order. Rows without an id or with the kAllOnesId owner
// are left out, so three rows of which one has no id give two files. Without a shell the result is
// false.
bool StorageFileView::DownloadFiles(const QModelIndexList& rows, quint64 team, bool open)
{
    FileDownloadOrder order;
    order.team = team;
    order.open = open;
    for (const QModelIndex& row : rows) {
        const file_info file = model_->GetFileInfo(row.row());
        if (!file.id.isEmpty() && file.owner != kAllOnesId)
            order.files.append(file);
    }
    ShellServices* shell = ShellServices::GetInstance();
    return shell && shell->StartFileDownload(this, order);
}

void StorageFileView::OnFileSaveToCloud()
{
    const QModelIndexList rows = SelectedRows();
    if (rows.isEmpty()) {
        boxes_.Run([this] {
            return MsgBox::Information(this, tr("Notice"), tr("There is no selected item."), QMessageBox::Ok,
                                       QMessageBox::NoButton);
        });
        return;
    }
    SaveToCloud(rows);
    ReportEvent("060202_Save_Cloud");
}

void StorageFileView::SaveToCloud(const QModelIndexList& rows)
{
    // One save at a time: the cursor stays set until the callback or the failure path below
    // restores it.
    if (cloudCursor_.IsSet())
        return;
    post_storage_files_Arg arg;
    arg.team = model_->GetTeamIndex();
    arg.room = model_->GetRoomIndex();
    arg.group = model_->GetFeedGroupIndex();
    for (const QModelIndex& row : rows) {
        const file_info file = model_->GetFileInfo(row.row());
        // Owners are unsigned here: the "no owner" value counts as not above 0.
        if (file.id.isEmpty() || file.owner == 0 || file.owner == kAllOnesId)
            continue;
        // A message reference wins over a feed reference. With msg 12 and feed 7 only message 12
        // is sent; with msg 0 and feed 7 the file goes in a feed entry of its own; with both 0 it
        // is skipped.
        if (file.msg != 0) {
            arg.msgs.append(file.msg);
        } else if (file.feed != 0) {
            feed_info post;
            post.feed = file.feed;
            post.files.append(file);
            arg.feeds.append(post);
        }
    }
    cloudCursor_.Set();
    if (!cloudApi_->post_storage_files(
            arg, this, reinterpret_cast<void*>(&StorageFileView::_post_storage_files_finished_callback))) {
        // The request did not start, so the cursor is restored here. Otherwise the test at the top
        // would block each later save.
        cloudCursor_.Restore();
        boxes_.Run([this] {
            return MsgBox::Information(this, tr("error"), tr("unknown error."), QMessageBox::Ok, QMessageBox::NoButton);
        });
    }
}

void StorageFileView::_post_storage_files_finished_callback(void* context, post_storage_files_Ret* ret)
{
    auto* view = static_cast<StorageFileView*>(context);
    // Restored before any box opens. A box runs its own event loop, and the wait cursor would stay
    // over it until the user answered.
    view->cloudCursor_.Restore();
    const QString cloud = tr("my cloud");
    switch (ret->code) {
    case 0:
        view->boxes_.Run([&] {
            return MsgBox::InformationWithIcon(view, tr("Notice"), tr("It was saved to %0.").arg(cloud),
                                               QMessageBox::Ok, QMessageBox::NoButton, QPixmap());
        });
        break;
    case 9:
        view->boxes_.Run([&] {
            return MsgBox::Information(view, tr("Save to cloud"),
                                       tr("You can not save due to insufficient %0 space.").arg(cloud), QMessageBox::Ok,
                                       QMessageBox::NoButton);
        });
        break;
    // This code ends the save without telling the user anything.
    case 6:
        break;
    default:
        view->boxes_.Run([&] {
            return MsgBox::Information(view, tr("Save to cloud"), tr("It failed to save it to %0.").arg(cloud),
                                       QMessageBox::Ok, QMessageBox::NoButton);
        });
        break;
    }
}

void StorageFileView::OnRunFile(const QModelIndex& index)
{
    // Enter can arrive while several rows are selected, and then no viewer opens.
    if (SelectedRows().size() != 1)
        return;
    if (viewer_) {
        // Closing deletes the old viewer a little later, through the event loop. The disconnect
        // keeps that late signal from arriving once viewer_ holds the new one.
        disconnect(viewer_, &QObject::destroyed, this, nullptr);
        viewer_->close();
        viewer_ = nullptr;
    }
    viewer_ = new StorageImageViewer(nullptr);
    viewer_->setAttribute(Qt::WA_DeleteOnClose);
    // The viewer gets the same query as the list, in the form of service values. In the starting
    // state that is "created", reverse 1 and own 0, together with the files already loaded and the
    // one to show.
    viewer_->SetStorageFiles(model_->GetTeamIndex(), model_->GetRoomIndex(), model_->GetFeedGroupIndex(), filterType_,
                             sortColumn_ != SortByName ? QStringLiteral("created") : QStringLiteral("name"),
                             sortOrder_ == SkinSortDown ? 1 : 0, ownFiles_ ? 1 : 0, PlaceTitle(), model_->GetFileList(),
                             model_->GetFileInfo(index.row()));
    viewer_->show();
    viewer_->activateWindow();
    connect(viewer_, &QObject::destroyed, this, &StorageFileView::OnStorageImageViewerDestroyed);
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->SendAnalyticsScreen(QStringLiteral("FileViewer"),
                                   {{QStringLiteral("cd1"), QVariant::fromValue<qulonglong>(model_->GetTeamIndex())}});
    ReportEvent("060101_Files_View");
}

void StorageFileView::OnStorageImageViewerDestroyed(QObject* obj)
{
    // Only the address is compared, because the viewer part of the object is already destroyed
    // when this signal comes. A signal from any other viewer leaves the pointer alone.
    if (obj == viewer_)
        viewer_ = nullptr;
}
