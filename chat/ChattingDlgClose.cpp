// Closing the chat window: popups and the window's own dialogs first, a question for a running
// upload, a bounded wait for sends in flight, and the forced close at the end of the session.
#include "ChattingDlg.h"

#include "MsgListView.h"
#include "RoomMenuWidget.h"
#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/EmojiPeekWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

int ChattingDlg::CloseWaitPerPostMs = 1000;

QWidget* ChattingDlg::OwnModalDialog() const
{
    const auto isOwn = [this](const QWidget* widget) {
        for (const QWidget* w = widget; w; w = w->parentWidget())
            if (w == this)
                return w != widget;
        return false;
    };
    // The innermost first: an outer dialog can only return after the ones it opened.
    QWidget* active = QApplication::activeModalWidget();
    if (active && isOwn(active))
        return active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->isVisible() && window->isModal() && isOwn(window))
            return window;
    return nullptr;
}

bool ChattingDlg::CloseOwnDialogFirst()
{
    QWidget* dialog = OwnModalDialog();
    if (!dialog)
        return false;
    closeAfterDialog_ = true;
    dialog->close();
    return true;
}

bool ChattingDlg::ResumeAfterDialog(const QPointer<ChattingDlg>& window)
{
    if (!window)
        return false;
    if (!window->closeAfterDialog_)
        return !window->closing_;
    // Called from the level of the event loop that ran the dialog: a deletion the close schedules
    // waits until the caller has returned.
    if (!window->CloseOwnDialogFirst()) {
        window->closeAfterDialog_ = false;
        window->close();
    }
    return false;
}

void ChattingDlg::CloseForSessionEnd()
{
    sessionEnding_ = true;
    CancelCloseWait();
    close();
}

bool ChattingDlg::ReadyToClose()
{
    if (pendingPosts_ <= 0)
        return true;
    // What the member wrote is not given up: the window waits for the sends' own answers, up to
    // a bound per send, and closes as soon as the last one is in.
    if (!closeAsked_) {
        closeAsked_ = true;
        hide();
        closeWaitTimer_ = new QTimer(this);
        closeWaitTimer_->setSingleShot(true);
        connect(closeWaitTimer_, &QTimer::timeout, this, [this] {
            WriteLog(1, QStringLiteral("ChattingDlg::ReadyToClose"), "closing with %d sends unanswered", pendingPosts_);
            pendingPosts_ = 0;
            close();
        });
        closeWaitTimer_->start(CloseWaitPerPostMs * pendingPosts_);
    }
    return false;
}

void ChattingDlg::CancelCloseWait()
{
    closeAsked_ = false;
    delete closeWaitTimer_;
    closeWaitTimer_ = nullptr;
}

void ChattingDlg::closeEvent(QCloseEvent* event)
{
    if (CloseOwnDialogFirst() || (!sessionEnding_ && inputText_->HideTagPopup())) {
        event->ignore();
        return;
    }
    if (sessionEnding_) {
        uploadState_.cancel = true;
    } else if (!ConfirmCancelUpload() || !ReadyToClose()) {
        event->ignore();
        return;
    }
    PrepareClose();
    QDialog::closeEvent(event);
}

void ChattingDlg::reject()
{
    if (CloseOwnDialogFirst() || inputText_->HideTagPopup())
        return;
    if (roomMenu_ && roomMenu_->isVisible()) {
        roomMenu_->close();
        return;
    }
    if (emojiPicker_ && emojiPicker_->isVisible()) {
        emojiPicker_->close();
        return;
    }
    if (!ConfirmCancelUpload() || !ReadyToClose())
        return;
    PrepareClose();
    QDialog::reject();
}

void ChattingDlg::PrepareClose()
{
    closing_ = true;
    CancelCloseWait();
    for (QWidget* popup : {static_cast<QWidget*>(emojiPicker_), static_cast<QWidget*>(roomMenu_), roomSearch_.data()})
        if (popup)
            popup->close();
    msgListView_->CloseLongMsgViews();
    UserConfig* account = GetUserConfig();
    if (account && account->GetMaintainLayout())
        account->SetChattingDlgGeometry(saveGeometry());
}
