/*
 * Fills the mention popup with the members found for a text and asks for the photos of the rows
 * where the list came to rest. A search sends one request, the static callback turns its reply
 * into rows and restarts the list's scroll timer, and the scroll-stop slot requests the
 * thumbnails. requested_ changes when a request is sent, lastSearch_ takes the text when rows were
 * filled, so the two differ while a reply is out.
 */
#include "AtTagWidget.h"

#include "AtTagListItem.h"
#include "AtTagListWidget.h"
#include "PixPool.h"
#include "common/foundation/ReentryGuard.h"

#include <QPair>
#include <QQueue>

AtTagWidget::AtTagWidget(ContentsEdit* editor)
    : TagPopupWidget(editor, new AtTagListWidget, QStringLiteral("AtTagWidget"), RowHeight, true)
    , tagList_(static_cast<AtTagListWidget*>(GetList()))
{
    setWindowTitle(tr("AtTagWidget"));
    connect(tagList_, &ScrollListWidget::sig_scrollStop, this, &AtTagWidget::OnTagListScrollStop);
}

void AtTagWidget::SearchTagUsers(quint64 team, quint64 feedGroup, const QString& text, quint64 anchor, int count,
                                 const QRect& caretRect)
{
    // Stored before the early returns, because photo requests read it from the list even when no
    // new search is sent.
    tagList_->teamIndex = team;
    if (text.isEmpty() || text.length() > MaxSearchLength || text.compare(lastSearch_, Qt::CaseInsensitive) == 0)
        return;
    if (team == 0) {
        tagList_->clear();
        tagList_->addItem(new AtTagListItem(tag_user_info()));
        ShowNearGlobalCaret(caretRect);
        return;
    }
    get_tag_users_Arg arg;
    arg.team = feedGroup;
    arg.count = count;
    arg.anchor = anchor;
    arg.keyword = text;
    arg.rect = caretRect;
    requested_ = text;
    api_.get_tag_users(arg, this, reinterpret_cast<void*>(&AtTagWidget::_get_tag_users_finished_callback));
}

void AtTagWidget::_get_tag_users_finished_callback(void* context, get_tag_users_Ret* ret)
{
    auto* self = static_cast<AtTagWidget*>(context);
    // With "an" and then "ann" requested, requested_ is "ann" and a late reply for "an" is dropped
    // here.
    if (ret->arg.keyword != self->requested_)
        return;
    if (ret->code != 0) {
        // Forgetting the text lets the same search be sent again; the rows already in the list
        // stay.
        self->lastSearch_.clear();
        return;
    }
    if (ret->users.isEmpty()) {
        self->lastSearch_.clear();
        emit self->sig_FocusOut();
        return;
    }
    self->tagList_->clear();
    for (const tag_user_info& user : qAsConst(ret->users))
        self->tagList_->addItem(new AtTagListItem(user));
    self->lastSearch_ = ret->arg.keyword;
    self->ShowNearGlobalCaret(ret->arg.rect);
    self->tagList_->RestartScrollTimer();
}

void AtTagWidget::OnItemDoubleClicked(QListWidgetItem* item)
{
    const auto* row = dynamic_cast<AtTagListItem*>(item);
    if (!row)
        return;
    if (row->user != 0)
        emit sig_SelectTagItem(item);
    else
        hide();
}

void AtTagWidget::OnTagListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex)
{
    // A report that comes while the queue is worked through joins it.
    scrollStops_.enqueue({firstIndex, lastIndex});
    // An outer call is already in the loop below and will take the pair queued above.
    if (!TryEnter(drainingScrollStops_))
        return;
    ReentryGuard guard(this, &drainingScrollStops_);
    while (!scrollStops_.isEmpty()) {
        const auto pair = scrollStops_.dequeue();
        if (!pair.first.isValid())
            break;
        // Without a valid last index the range runs to the end of the list: with 7 rows, up to row
        // 6.
        const int last = pair.second.isValid() ? pair.second.row() : tagList_->count() - 1;
        for (int row = pair.first.row(); row <= last; ++row) {
            const auto* item = dynamic_cast<AtTagListItem*>(tagList_->item(row));
            if (item && item->user != 0)
                PixPool::GetInstance()->RequestProfileThumb(&api_, tagList_->teamIndex, item->user, PhotoSize,
                                                            tagList_->viewport());
        }
    }
}
