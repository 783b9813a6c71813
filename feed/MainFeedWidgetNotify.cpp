// The popups of post notices.
#include "MainFeedWidget.h"

#include "app/MainWindow.h"
#include "common/foundation/ReentryGuard.h"
#include "settings/FeedNotifyDlg.h"

void MainFeedWidget::OnNotifyFeed(FeedNotifyInfo info)
{
    // A summary that comes back after the log-out shows nothing.
    const MainWindow* main = MainWindow::ExistingInstance();
    if (!main || !main->IsSessionStarted())
        return;
    auto* popup = new FeedNotifyDlg(info);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    connect(popup, &FeedNotifyDlg::sig_ViewFeedForNotify, this, &MainFeedWidget::OnFeedNotifyDlgClicked);
    popup->show();
}

void MainFeedWidget::OnFeedNotifyDlgClicked(FeedNotifyInfo info)
{
    static bool busy = false;
    if (!TryEnter(busy))
        return;
    ReentryGuard guard(&busy);
    MainWindow* main = MainWindow::GetInstance();
    // Locked, the unlock window comes first; the post is open behind it once unlocked.
    if (main->IsAppLocked())
        main->ShowLoginDlg();
    switch (info.type) {
    case 6:
    case 9:
        ShowFeedDetail(info.feed, false);
        break;
    case 7:
    case 10:
        ShowFeedDetail(info.feed, true);
        break;
    default:
        break;
    }
    main->GAnalyticsSendEvent(QStringLiteral("01_Notifications"), QStringLiteral("0101_Push_Start"),
                              QStringLiteral("010102_Push_Groupfeed"), {});
}
