// Sending what the member typed: a pending row at once, the real message when it comes back, or
// a failed row the member can send again or remove. Nothing the member wrote is dropped.
#include "ChattingDlg.h"

#include "MsgListView.h"
#include "RoomListDlg.h"
#include "common/foundation/Log.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/MenuPlacement.h"
#include "common/widgets/MsgBox.h"

#include <QCursor>
#include <QMenu>
#include <QTextBoundaryFinder>

namespace {

constexpr int kShownLength = 256;
// Temporary ids of pending rows count up from here, far above any message index the service
// hands out, so that no pending row is ever taken for a message.
constexpr qint64 kFirstTemporaryId = qint64(1) << 62;

// Where the pending row's text ends: at most the shown length in UTF-16 units, never inside a
// character as the reader sees it (a surrogate pair, a letter with its accents, an emoji sequence).
int ShownCut(const QString& text)
{
    if (text.size() <= kShownLength)
        return text.size();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(kShownLength);
    if (graphemes.isAtBoundary())
        return kShownLength;
    return qMax(0, graphemes.toPreviousBoundary());
}

} // namespace

qint64 ChattingDlg::NextTemporaryId()
{
    // A counter, never the clock: two sends in one millisecond keep apart.
    lastTemporaryId_ = lastTemporaryId_ == 0 ? kFirstTemporaryId : lastTemporaryId_ + 1;
    return lastTemporaryId_;
}

void ChattingDlg::SendText(const QString& text)
{
    inputText_->setPlainText(text);
    OnSendButtonClicked();
}

void ChattingDlg::OnSendButtonClicked()
{
    QVector<TagRange> tags;
    const QString text = inputText_->GetContents(tags).trimmed();
    if (text.isEmpty())
        return;
    inputText_->clear();
    post_message_Arg arg;
    arg.room = roomInfo_.room;
    arg.type = 1;
    arg.content = text;
    for (const TagRange& tag : qAsConst(tags)) {
        if (tag.kind == 3)
            arg.tagfeeds.append(tag.target);
    }
    PostTextMessage(arg);
}

void ChattingDlg::PostTextMessage(post_message_Arg& arg)
{
    if (roomInfo_.state == 0) {
        inputText_->clear();
        return;
    }
    if (roomInfo_.users.isEmpty()) {
        AddNoticeRow(tr("can not send msg for user count."));
        inputText_->clear();
        return;
    }
    const qint64 temporaryId = NextTemporaryId();
    AddPendingTextRow(arg.content, temporaryId);
    ScrolltoLast();
    msgListView_->viewport()->update();
    arg.spare1 = quint64(temporaryId);
    ++pendingPosts_;
    if (!api_.post_message(arg, this, reinterpret_cast<void*>(&ChattingDlg::_post_message_finished_callback))) {
        --pendingPosts_;
        MarkRowFailed(temporaryId);
        failedSends_.insert(temporaryId, arg);
    }
}

QModelIndex ChattingDlg::AddPendingTextRow(const QString& text, qint64 temporaryId)
{
    if (text.isEmpty() || temporaryId == 0)
        return QModelIndex();
    msg_info row;
    row.msg = quint64(temporaryId);
    row.user = SessionStore::GetInstance()->GetMyUserIndex();
    row.type = RowSending;
    row.room = roomInfo_.room;
    row.team = team_;
    row.content = text;
    if (text.toUcs4().size() >= kShownLength) {
        row.content = text.left(ShownCut(text));
        row.shortened = true;
    }
    return msgListView_->GetModel()->AppendMessage(row);
}

void ChattingDlg::_post_message_finished_callback(void* context, post_message_Ret* ret)
{
    auto* self = static_cast<ChattingDlg*>(context);
    const qint64 temporaryId = qint64(ret->arg.spare1);
    --self->pendingPosts_;
    if (self->closing_)
        return;
    if (self->closeAsked_) {
        // Closing waited for this answer; a failure keeps the text in the window instead.
        if (ret->code == 0 && self->pendingPosts_ <= 0) {
            self->close();
            return;
        }
        if (ret->code != 0) {
            // The failed row stays on screen for the member to send again: the close is off.
            self->CancelCloseWait();
            self->show();
        }
    }
    if (ret->code == 0) {
        MsgListModel* model = self->msgListView_->GetModel();
        if (self->arrivedMsgs_.remove(qint64(ret->msg))) {
            self->RemovePendingRow(quint64(temporaryId));
        } else if (msg_info* pending = model->FindMsg(quint64(temporaryId))) {
            pending->msg = ret->msg;
        }
        self->RequestNewerMessages();
        return;
    }
    WriteLog(1, QStringLiteral("ChattingDlg::_post_message_finished_callback"), "failed [room:%llu, code:%d]",
             qulonglong(ret->arg.room), ret->code);
    if (ret->code == 413) {
        const QPointer<ChattingDlg> window(self);
        MsgBox::Information(self, tr("Notice"), tr("Cannot send because contents is too much."), QMessageBox::Ok);
        if (!ResumeAfterDialog(window))
            return;
    } else if (ret->code == 403 || ret->code == 404) {
        if (RoomListDlg* rooms = RoomListDlg::OfSession())
            rooms->RefreshRoom(ret->arg.room);
    }
    if (temporaryId == 0) {
        // A file from the cloud has no row to mark; the member attaches it again.
        self->AddNoticeRow(CloudFileFailedText());
        return;
    }
    self->MarkRowFailed(temporaryId);
    self->failedSends_.insert(temporaryId, ret->arg);
}

void ChattingDlg::MarkRowFailed(qint64 temporaryId)
{
    if (temporaryId == 0)
        return;
    MsgListModel* model = msgListView_->GetModel();
    for (int row = model->rowCount() - 1; row >= 0; --row) {
        msg_info* message = model->GetMsg(model->index(row));
        if (!message || message->msg != quint64(temporaryId))
            continue;
        message->type =
            message->type == RowUploadImage || message->type == RowUploadFile ? RowUploadFailed : RowSendFailed;
        break;
    }
    RedrawListView();
}

void ChattingDlg::OnSendFailMsgClicked(QModelIndex index)
{
    const msg_info* message = msgListView_->GetModel()->GetMsg(index);
    if (!message)
        return;
    resendAction_->setEnabled(message->type == RowSendFailed);
    failMenu_->setProperty("FailMsgIndex", QVariant::fromValue<qlonglong>(qlonglong(message->msg)));
    PopupMenuAt(failMenu_, QCursor::pos());
}

void ChattingDlg::OnFailMsgResendAction()
{
    bool ok = false;
    const quint64 index = failMenu_->property("FailMsgIndex").toULongLong(&ok);
    MsgListModel* model = msgListView_->GetModel();
    const msg_info* message = ok && index ? model->FindMsg(index) : nullptr;
    if (!message || !model->FindMsgIndex(index).isValid())
        return;
    if (message->type == RowSendFailed) {
        post_message_Arg arg = failedSends_.take(qint64(index));
        if (!arg.content.isEmpty())
            PostTextMessage(arg);
    }
    RemoveRow(model->FindMsgIndex(index).row());
}

void ChattingDlg::OnRemoveFailMsgAction()
{
    bool ok = false;
    const quint64 index = failMenu_->property("FailMsgIndex").toULongLong(&ok);
    if (!ok || index == 0)
        return;
    const QModelIndex row = msgListView_->GetModel()->FindMsgIndex(index);
    if (!row.isValid())
        return;
    failedSends_.remove(qint64(index));
    RemoveRow(row.row());
}
