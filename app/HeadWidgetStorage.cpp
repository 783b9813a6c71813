/*
 * Keeps at most one shared-files window, created on first use and reused until it is closed.
 * Closing deletes it, and the destroyed signal clears the pointer so that the next request builds
 * a new one. Without a feed area no window is opened.
 */
#include "HeadWidget.h"

#include "MainWindow.h"

#include "feed/list/MainFeedWidget.h"
#include "storage/StorageFileView.h"

void HeadWidget::ShowStorageFileView(qulonglong team, qulonglong feedGroup, qulonglong room, const QString& text)
{
    if (!feedWidget_)
        return;
    if (!storageFileView_) {
        // The window has no parent that would delete it, so its lifetime rests on the
        // delete-on-close attribute and on the close connection below.
        storageFileView_ = new StorageFileView(nullptr);
        connect(storageFileView_, &QObject::destroyed, this, &HeadWidget::OnDestroyedStorageFileView);
        storageFileView_->setAttribute(Qt::WA_DeleteOnClose);
        // The window goes when the feed area goes, at sign-out.
        connect(feedWidget_, &MainFeedWidget::sig_close, storageFileView_, &QWidget::close);
    }
    storageFileView_->show();
    storageFileView_->SelectLocation(team, feedGroup, room, text);
    if (storageFileView_->isMinimized())
        storageFileView_->showNormal();
    storageFileView_->activateWindow();
    storageFileView_->raise();
    MainWindow::GetInstance()->GAnalyticsSendScreen(QStringLiteral("SharedFiles"),
                                                    {{QStringLiteral("cd1"), QVariant::fromValue<qulonglong>(team)}});
}

void HeadWidget::OnDestroyedStorageFileView(QObject* obj)
{
    if (obj == storageFileView_)
        storageFileView_ = nullptr;
}

void HeadWidget::OnFilesAction()
{
    // Opens the window with no particular team, group or room given.
    ShowStorageFileView(0, 0, 0);
    MainWindow::GetInstance()->GAnalyticsSendEvent(QStringLiteral("11_Main"), QStringLiteral("1101_Storage"),
                                                   QStringLiteral("110101_SharedFiles"), {});
}
