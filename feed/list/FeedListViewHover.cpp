/*
 * Turns a mouse move over the list into a cursor shape, a tooltip and a repaint of the row under
 * it. Tooltip text is fixed for the post number and the watch mark, while a post tag needs a
 * summary from the service. The last summary kept is reused for the same post; otherwise a request
 * goes out and its reply shows the tooltip later. A pending flag holds further requests back until
 * that reply.
 */
#include "FeedListView.h"

#include "FeedListItemDelegate.h"

#include "api/ApiCallbackCast.h"
#include "common/widgets/FeedSummaryText.h"
#include "common/widgets/TextHelpers.h"

#include <QMouseEvent>
#include <QToolTip>

// Hover feedback: the pointing hand over clickable parts, tooltips, and the summary of a hashed post.

void FeedListView::mouseMoveEvent(QMouseEvent* event)
{
    QListView::mouseMoveEvent(event);
    const QPoint pos = event->pos();
    const QModelIndex index = indexAt(pos);
    const FeedListModel::Row* row = model_->GetRow(index);
    if (!row) {
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    const FeedRowKind kind = row->feed.kind;
    if (kind != FeedRowKind::GroupHeader && kind != FeedRowKind::TeamHeader && !row->feed.IsPost())
        return;
    viewport()->setCursor(IsClickable(index, pos) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (kind == FeedRowKind::TeamHeader)
        QToolTip::hideText();
    else if (row->feed.IsPost())
        UpdatePostToolTip(index, pos, event->globalPos());
    // The hover images and the washed run follow the cursor.
    viewport()->update(visualRect(index));
}

void FeedListView::UpdatePostToolTip(const QModelIndex& index, const QPoint& pos, const QPoint& globalPos)
{
    const Hit hit = HitPost(index, pos);
    if (hit.part == Part::PostNumber) {
        ShowToolTipOnce(globalPos, tr("Copy Feed number to clipboard"));
    } else if (hit.part == Part::Watch) {
        ShowToolTipOnce(globalPos, tr("Watch This Feed"));
    } else if (hit.part == Part::Tag && hit.tag.kind == TagRange::PostTag) {
        if (summaryPending_)
            return;
        if (summaryPost_ == hit.tag.target && !summaryText_.isEmpty())
            ShowToolTipOnce(globalPos, summaryText_);
        else
            RequestTagSummary(hit.tag.target, globalPos);
    } else {
        QToolTip::hideText();
    }
}

void FeedListView::RequestTagSummary(quint64 post, const QPoint& globalPos)
{
    get_feed_summary_Arg arg;
    arg.feed = post;
    // The cursor's place comes back with the reply.
    arg.spare1 = globalPos.x();
    // A screen above the primary one gives a negative y: -5 is sign-extended to 2^64 - 5 here, and
    // the casts in the reply handler turn it back into -5.
    arg.spare2 = quint64(qint64(globalPos.y()));
    // A false return leaves the flag clear, so the next move over a tag asks again.
    summaryPending_ = api_.get_feed_summary(arg, this, Callback(&FeedListView::_get_feed_summary_finished_callback));
}

void FeedListView::_get_feed_summary_finished_callback(void* context, get_feed_summary_Ret* ret)
{
    auto* view = static_cast<FeedListView*>(context);
    // Cleared before the empty-caption return, or one blank reply would block all later requests.
    view->summaryPending_ = false;
    const QString caption = FeedSummaryCaption(*ret);
    if (caption.isEmpty())
        return;
    const QPoint at(ret->arg.spare1, int(qint64(ret->arg.spare2)));
    // A refusal is shown but not kept: the next hover asks again.
    if (ret->code != 403) {
        view->summaryPost_ = ret->arg.feed;
        view->summaryText_ = caption;
    }
    ShowToolTipOnce(at, caption);
}
