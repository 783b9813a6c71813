/*
 * Fetches the full text of a shortened message and shows it in a separate window. A request goes
 * out only when no open window holds the message and no other fetch is running; the static
 * callback gets the list back through its context pointer. The list keeps guarded pointers to the
 * windows, which delete themselves on close.
 */
#include "MsgListView.h"

#include "LongMsgView.h"

#include "common/foundation/Log.h"

#include <QJsonDocument>
#include <QJsonObject>

void MsgListView::OpenLongText(const QModelIndex& index)
{
    const msg_info* m = model_->GetMsg(index);
    if (!m)
        return;
    for (LongMsgView* view : GetLongMsgViews()) {
        if (view->GetMessageIndex() != m->msg)
            continue;
        if (view->isHidden())
            view->show();
        if (view->isMinimized())
            view->showNormal();
        view->activateWindow();
        return;
    }
    // Only one creation time is kept for the fetch under way, so a second request would overwrite
    // it before the first reply used it.
    if (longTextPending_)
        return;
    get_message_Arg arg;
    arg.room = m->room;
    arg.msg = m->msg;
    arg.team = m->team;
    longTextPending_ = true;
    longTextCreated_ = m->created;
    if (!api_.get_message(arg, this, reinterpret_cast<void*>(&MsgListView::OnLongTextFinished)))
        longTextPending_ = false;
}

void MsgListView::OnLongTextFinished(void* context, get_message_Ret* ret)
{
    auto* self = static_cast<MsgListView*>(context);
    // Cleared before the checks, so an error or an empty text still leaves the next request
    // possible.
    self->longTextPending_ = false;
    if (ret->code != 0)
        return;
    // The reply is the message record; its content is the whole text.
    const QString text =
        QJsonDocument::fromJson(ret->body.toUtf8()).object().value(QStringLiteral("content")).toString();
    if (text.isEmpty()) {
        WriteLog(1, QStringLiteral("MsgListView::OnLongTextFinished"), "no text in the reply [msg:%llu]",
                 qulonglong(ret->arg.msg));
        return;
    }
    // Without a parent the window does not go away with the list, so sig_close is connected to
    // close it.
    auto* view = new LongMsgView(nullptr);
    view->setAttribute(Qt::WA_DeleteOnClose);
    connect(self, &MsgListView::sig_close, view, &QWidget::close);
    view->SetMessage(self->title_, text, ret->arg.msg, uint(self->longTextCreated_));
    view->show();
    // The guards of closed windows clear themselves; they are dropped here, not from destroyed(),
    // which comes when the window is no longer a LongMsgView.
    self->longViews_.removeAll(nullptr);
    self->longViews_.append(view);
}

void MsgListView::CloseLongMsgViews()
{
    for (LongMsgView* view : GetLongMsgViews())
        view->close();
}

QVector<LongMsgView*> MsgListView::GetLongMsgViews() const
{
    QVector<LongMsgView*> views;
    for (const QPointer<LongMsgView>& view : longViews_)
        if (view)
            views.append(view);
    return views;
}
