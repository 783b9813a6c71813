// The popups of post notices.
#include "MainFeedWidget.h"

#include "app/MainWindow.h"
#include "settings/FeedNotifyDlg.h"

void MainFeedWidget::OnNotifyFeed(FeedNotifyInfo info)
{
    // A summary that comes back after the log-out shows nothing.
    const MainWindow* main = MainWindow::ExistingInstance();
    if (!main || !main->IsSessionStarted())
        return;
    auto* popup = new FeedNotifyDlg(info);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->show();
}
