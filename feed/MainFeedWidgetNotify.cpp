// The popups of post notices.
#include "MainFeedWidget.h"

#include "common/foundation/ReentryGuard.h"
#include "common/session/ShellServices.h"
#include "settings/FeedNotifyDlg.h"

void MainFeedWidget::OnNotifyFeed(FeedNotifyInfo info)
{
    // A summary that comes back after the log-out shows nothing.
    const ShellServices* shell = ShellServices::GetInstance();
    if (!shell || !shell->IsSessionStarted())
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
    ShellServices* shell = ShellServices::GetInstance();
    // Locked, the unlock window comes first; the post is open behind it once unlocked.
    if (shell && shell->IsAppLocked())
        shell->ShowLoginDlg();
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
    if (shell)
        shell->SendAnalyticsEvent(QStringLiteral("01_Notifications"), QStringLiteral("0101_Push_Start"),
                                  QStringLiteral("010102_Push_Groupfeed"), {});
}
