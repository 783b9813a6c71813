/*
 * Runs the reply part of the post view: typing and sending a reply, fetching the replies, deleting
 * or editing one. A sent reply is not added by hand; it starts a walk that gathers page after page
 * in walkReplies_, and the finished walk replaces feed.replies, from which the reply widget is
 * rebuilt. Deleting and editing change feed.replies in place and rebuild the same way. Requests
 * answer through static callbacks that receive the view as context and the request again in
 * ret->arg, so sending and fetching can tell whether their post is still shown.
 * replyRequestRunning and replyReloadPending keep walks from overlapping.
 */
#include "FeedDetailView.h"

#include "DetailReplyList.h"
#include "FeedDetailScrollArea.h"
#include "ReplyModificationDlg.h"

#include "api/ApiCallbackCast.h"
#include "common/foundation/Log.h"
#include "common/foundation/ReentryGuard.h"
#include "common/session/ShellServices.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/EmojiPeekWidget.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"

#include <QScrollBar>

bool FeedDetailView::AskCancelWork()
{
    return Ask(tr("Notice"), tr("You already have a working window. Are you sure you want to cancel and go?"),
               tr("yes"), tr("cancel")) == QMessageBox::Yes;
}

void FeedDetailView::PrepareReplyInput()
{
    replyInputEdit_->SetPopupParent(this);
    // Pasted text loses its formatting, and with AutoNone a typed "* " does not turn into a bullet
    // list, so the box holds plain text.
    replyInputEdit_->setAcceptRichText(false);
    replyInputEdit_->setAutoFormatting(QTextEdit::AutoNone);
    replyInputEdit_->richMode_ = false;
    replySendButton_->SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_okay.png"), 0, 0, 0, 0), false);
    replySendButton_->textColor = Qt::white;
    replySendButton_->pointSize = 9;
    replySendButton_->bold = true;
    emojiButton_->SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_emoticon.png"), 0, 0, 0, 0), false);
}

// ---- Sending

void FeedDetailView::OnSendReplyButtonClicked()
{
    // The busy flag covers a nested call while this function runs; the disabled button covers the
    // longer time until the answer arrives.
    if (!TryEnter(sendReplyBusy_))
        return;
    ReentryGuard guard(this, &sendReplyBusy_);
    if (viewMode == 1 || !replySendButton_->isEnabled())
        return;
    QVector<TagRange> tags;
    // Trimming comes before the empty test, so a reply of blanks or line breaks alone is not sent.
    const QString text = replyInputEdit_->GetContents(tags).trimmed();
    if (text.isEmpty())
        return;
    post_feed_reply_Arg arg;
    // The team rides along in spare because the callback reads it back from ret->arg for the
    // analytics event.
    arg.spare = feed.team;
    arg.feed = feed.feed;
    arg.content = text;
    CollectTagTargets(tags, arg.tagusers, arg.tagfeeds);
    replySendButton_->setEnabled(false);
    // A request that did not start re-enables the button here; for a started one the callback does
    // it.
    if (!api.post_feed_reply(arg, this, Callback(&FeedDetailView::_post_feed_reply_finished_callback)))
        replySendButton_->setEnabled(true);
}

void FeedDetailView::_post_feed_reply_finished_callback(void* context, post_feed_reply_Ret* ret)
{
    auto* self = static_cast<FeedDetailView*>(context);
    // Done before any check, so the button comes back after success, after an error and when
    // another post is shown by now.
    self->replySendButton_->setEnabled(true);
    if (ret->code != 0) {
        // The text stays in the box for another try.
        if (ret->code == 403)
            self->Inform(tr("Error"), tr("this group has no permission."));
        else if (ret->code == 413)
            self->Inform(tr("Notice"), tr("Cannot send because contents is too much."));
        else
            self->Inform(tr("Error"), tr("Write fail. Please try again."));
        return;
    }
    if (ret->arg.feed != self->feed.feed)
        return; // the member walked on to another post; its box was emptied then
    self->replyInputEdit_->clear();
    // The pushed event of this reply may come while the walk runs: it only asks for one more walk,
    // and every walk rebuilds the list from the service, so the reply shows once.
    self->RefreshRepliesAfterSend();
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->SendAnalyticsEvent(QStringLiteral("02_Groupfeed"), QStringLiteral("0204_Comments_Send"),
                                  QStringLiteral("020401_Comments"), {{QStringLiteral("cd1"), ret->arg.spare}});
}

// ---- Loading all replies, 100 at a time

void FeedDetailView::RefreshRepliesAfterSend()
{
    if (replyRequestRunning)
        replyReloadPending = true;
    else
        GetReplies(true);
}

// The pages gather apart from the post's list and replace it when the walk ends, so that a reload
// of the post meanwhile and the walk never mix their replies.
void FeedDetailView::GetReplies(bool scrollToEnd)
{
    // The flag goes up before the request, and comes down again at once if the first page cannot
    // be requested. Mode 0 with anchor 0 asks for the first page, later pages use mode 1 and the
    // last reply id received.
    replyRequestRunning = true;
    walkReplies_.clear();
    if (!RequestReplyPage(0, 0, scrollToEnd))
        replyRequestRunning = false;
}

bool FeedDetailView::RequestReplyPage(int mode, quint64 anchor, bool scrollToEnd)
{
    get_feed_replies_Arg arg;
    arg.feed = feed.feed;
    arg.count = ReplyPageSize;
    arg.mode = mode;
    arg.anchor = anchor;
    // Carries the scroll wish through the pages of a walk: the callback reads it from ret->arg and
    // hands it to the next request.
    arg.spare = scrollToEnd;
    return api.get_feed_replies(arg, this, Callback(&FeedDetailView::_get_feed_replies_finished_callback));
}

// Handles one page and requests the next, until an empty page ends the walk. A short page does not
// end it: 250 replies in pages of 100 take four requests, returning 100, 100, 50 and 0.
void FeedDetailView::_get_feed_replies_finished_callback(void* context, get_feed_replies_Ret* ret)
{
    auto* self = static_cast<FeedDetailView*>(context);
    const bool scrollToEnd = ret->arg.spare;
    if (ret->arg.feed != self->feed.feed) {
        // A walk of a post no longer shown: the one shown walks afresh when an event asked for it.
        self->EndReplyWalk();
        if (self->replyReloadPending) {
            self->replyReloadPending = false;
            self->GetReplies(scrollToEnd);
        }
        return;
    }
    // Pages gathered so far are dropped, but feed.replies was not touched, so the list on screen
    // stays as it was.
    if (ret->code != 0) {
        self->EndReplyWalk();
        return;
    }
    // An empty first page ends here too and leaves the post with no replies and a count of 0.
    if (ret->replies.isEmpty()) {
        self->AfterReplyWalk(scrollToEnd);
        return;
    }
    // A service that answers the same page again would walk for ever: a page must move the anchor on.
    const quint64 anchor = ret->replies.constLast().reply;
    // If the page asked for after reply 70 ends with reply 70 again, the walk stops and keeps what
    // it had; the repeated page is not appended. The first page, in mode 0, has no earlier anchor
    // to compare with.
    if (ret->arg.mode == 1 && anchor == ret->arg.anchor) {
        WriteLog(1, QStringLiteral("FeedDetailView::_get_feed_replies_finished_callback"), "[stuck anchor:%llu]",
                 qulonglong(anchor));
        self->AfterReplyWalk(scrollToEnd);
        return;
    }
    self->AppendReplies(ret->replies);
    // The post check above guarantees that feed.feed, which the request reads, is still the post
    // this walk began with.
    if (!self->RequestReplyPage(1, anchor, scrollToEnd))
        self->EndReplyWalk();
}

void FeedDetailView::EndReplyWalk()
{
    replyRequestRunning = false;
    walkReplies_.clear();
}

void FeedDetailView::AfterReplyWalk(bool scrollToEnd)
{
    // The copy must come before EndReplyWalk, which empties walkReplies_.
    feed.replies = walkReplies_;
    feed.replycount = feed.replies.size();
    EndReplyWalk();
    FillReplyList();
    RelayoutOrLater();
    if (scrollToEnd) {
        QScrollBar* bar = scrollArea->verticalScrollBar();
        // Read after the new list is filled and laid out, since the maximum depends on the content
        // height.
        bar->setValue(bar->maximum());
    }
    // Something asked for replies during this walk, so the result may be out of date. Returning
    // here holds back the change signal until a walk ends with no reload pending.
    if (replyReloadPending) {
        replyReloadPending = false;
        GetReplies(scrollToEnd);
        return;
    }
    ClearFindHighlight();
    if (loaded && CountersAgree())
        emit sig_FeedDataChanged(feed, false);
}

void FeedDetailView::AppendReplies(const QVector<reply_info>& replies)
{
    for (const reply_info& reply : replies)
        walkReplies_.append(reply);
}

void FeedDetailView::RefreshReplies(bool scrollToEnd)
{
    // Unlike the refresh after sending, this one does nothing until the post is loaded.
    if (!loaded)
        return;
    if (replyRequestRunning)
        replyReloadPending = true;
    else
        GetReplies(scrollToEnd);
}

void FeedDetailView::FillReplyList()
{
    replyList_->clear();
    // The count decides whether rows are built, so code that changes feed.replies must keep
    // replycount in step.
    if (feed.replycount == 0)
        return;
    replyList_->setUpdatesEnabled(false);
    replyList_->teamIndex_ = feed.team;
    replyList_->readOnly_ = viewMode == 1;
    // Rows are added from the back of the vector to the front: with three replies the order is 2,
    // 1, 0, and index 0 is flagged as the final row. Updates are off meanwhile to avoid repainting
    // for each row.
    for (int i = feed.replies.size() - 1; i >= 0; --i)
        replyList_->AddReply(&feed.replies[i], i == 0);
    replyList_->setUpdatesEnabled(true);
}

void FeedDetailView::RemoveReply(qulonglong replyIndex)
{
    // Going backwards keeps the indexes still to be visited valid after a removal. The loop does
    // not stop at a match, so a reply present twice goes entirely and the count drops by two; an
    // unknown id changes nothing.
    for (int i = feed.replies.size() - 1; i >= 0; --i) {
        if (feed.replies.at(i).reply == replyIndex) {
            feed.replies.removeAt(i);
            --feed.replycount;
        }
    }
}

// ---- Deleting and changing a reply

void FeedDetailView::OnReplyDeleteButtonClicked(qulonglong replyIndex)
{
    // Asks only when the open edit window belongs to the reply being deleted; a window on another
    // reply stays open. Declining leaves both window and reply alone.
    if (replyEditDialog && replyEditIndex_ == replyIndex) {
        if (!AskCancelWork())
            return;
        replyEditDialog->close();
    }
    delete_feed_reply_Arg arg;
    arg.reply = replyIndex;
    api.delete_feed_reply(arg, this, Callback(&FeedDetailView::_delete_feed_reply_finished_callback));
}

void FeedDetailView::_delete_feed_reply_finished_callback(void* context, delete_feed_reply_Ret* ret)
{
    auto* self = static_cast<FeedDetailView*>(context);
    if (ret->code == 403) {
        self->Inform(tr("Error"), tr("You do not have permission."));
        return;
    }
    // The reply leaves the list only once the service has confirmed the deletion.
    if (ret->code != 0)
        return;
    self->RemoveReply(ret->arg.reply);
    self->FillReplyList();
    self->Relayout();
    emit self->sig_FeedDataChanged(self->feed, false);
}

void FeedDetailView::OnReplyModificationButtonClicked(reply_info& replyInfo)
{
    if (replyEditDialog) {
        if (!AskCancelWork())
            return;
        replyEditDialog->close();
    }
    // Remembered so that deleting this same reply can find and close the window.
    replyEditIndex_ = replyInfo.reply;
    replyEditDialog = new ReplyModificationDlg(feed.team, feed.feedgroup, &replyInfo, this);
    replyEditDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(replyEditDialog, &QObject::destroyed, this, &FeedDetailView::OnDestroyedReplyModificationDlg);
    connect(replyEditDialog, &ReplyModificationDlg::sig_FeedReplyChanged, this, &FeedDetailView::OnReplyModify_Self);
    replyEditDialog->show();
}

void FeedDetailView::OnReplyModify_Self(reply_info& replyInfo)
{
    // Copies the editable parts alone, so the other fields of the stored reply keep their values.
    for (reply_info& reply : feed.replies) {
        if (reply.reply != replyInfo.reply)
            continue;
        reply.content = replyInfo.content;
        reply.tagfeeds = replyInfo.tagfeeds;
        reply.tagusers = replyInfo.tagusers;
    }
    FillReplyList();
    Relayout();
    ClearFindHighlight();
}

void FeedDetailView::OnDestroyedReplyModificationDlg(QObject* obj)
{
    // WA_DeleteOnClose deletes a closed window later, from the event loop. When a second edit
    // window replaces the first, the first one's signal comes after the pointer has moved on and
    // must not clear it.
    if (obj != replyEditDialog)
        return;
    disconnect(replyEditDialog, &ReplyModificationDlg::sig_FeedReplyChanged, this, &FeedDetailView::OnReplyModify_Self);
    replyEditDialog = nullptr;
}

bool FeedDetailView::HideReplyEditPopups()
{
    return replyInputEdit_->HideTagPopup();
}

// ---- Emoji

void FeedDetailView::OnEmojiPeek()
{
    replyInputEdit_->HideTagPopup();
    // A second press on the button closes the picker. Disconnecting first keeps its later
    // destruction from calling back into this view.
    if (emojiPicker) {
        emojiPicker->disconnect(this);
        emojiPicker->close();
        emojiPicker = nullptr;
        return;
    }
    // The picker has no parent, so WA_DeleteOnClose is what frees it.
    emojiPicker = new EmojiPeekWidget(nullptr);
    emojiPicker->setAttribute(Qt::WA_DeleteOnClose);
    connect(emojiPicker, &QObject::destroyed, this, &FeedDetailView::OnEmojiDlgDestroyed);
    connect(emojiPicker, &EmojiPeekWidget::sig_InsertEmoji, replyInputEdit_, &ContentsEdit::OnInsertEmoji);
    const QPoint buttonBottomLeft = emojiButton_->mapToGlobal(emojiButton_->rect().bottomLeft());
    // The +1 lines up the bottom pixel rows: with the button's bottom at y 500 and a picker 300
    // high, the top is 201 and the picker covers 201 to 500.
    emojiPicker->move(buttonBottomLeft.x() + 21, buttonBottomLeft.y() - emojiPicker->height() + 1);
    emojiPicker->show();
}

void FeedDetailView::OnEmojiDlgDestroyed(QObject* obj)
{
    if (obj == emojiPicker)
        emojiPicker = nullptr;
}
