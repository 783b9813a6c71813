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
    // No parent is passed and no pointer is kept, so the popup lives until it is closed and the
    // attribute below frees it then.
    auto* popup = new FeedNotifyDlg(info);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    connect(popup, &FeedNotifyDlg::sig_ViewFeedForNotify, this, &MainFeedWidget::OnFeedNotifyDlgClicked);
    popup->show();
}

void MainFeedWidget::OnFeedNotifyDlgClicked(FeedNotifyInfo info)
{
    if (!TryEnter(notifyClickBusy_))
        return;
    // A click refused above returns before this guard exists, so it never touches the flag held by
    // the click still running.
    ReentryGuard guard(this, &notifyClickBusy_);
    ShellServices* shell = ShellServices::GetInstance();
    // Type 9 opens the post at its start, type 7 at its replies. A type outside these four opens
    // no post: it brings up the unlock window if locked and sends the event below.
    const bool opensPost = info.type == 6 || info.type == 9 || info.type == 7 || info.type == 10;
    const bool atReplies = info.type == 7 || info.type == 10;
    if (shell && shell->IsAppLocked()) {
        // Only the unlock window shows while locked; the post opens once the member unlocks.
        shell->ShowLoginDlg();
        if (opensPost) {
            // One post is remembered: a later click while still locked replaces it.
            postAfterUnlock_ = info.feed;
            postAfterUnlockAtReplies_ = atReplies;
        }
    } else if (opensPost) {
        ShowFeedDetail(info.feed, atReplies);
    }
    if (shell)
        shell->SendAnalyticsEvent(QStringLiteral("01_Notifications"), QStringLiteral("0101_Push_Start"),
                                  QStringLiteral("010102_Push_Groupfeed"), {});
}

void MainFeedWidget::OnAppUnlocked()
{
    const qulonglong post = postAfterUnlock_;
    // Cleared before the post opens, so the next unlock does not open it again.
    postAfterUnlock_ = 0;
    if (post != 0)
        ShowFeedDetail(post, postAfterUnlockAtReplies_);
}
