#include "DetailReplyList.h"

#include "DetailReplyItemWidget.h"
#include "DetailReplyListItemDelegate.h"
#include "feed/FeedNavigator.h"

#include "api/ApiCallbackCast.h"
#include "common/widgets/BrowserLaunch.h"
#include "common/widgets/ContentsBrowser.h"
#include "common/widgets/FeedSummaryText.h"
#include "common/widgets/TextHelpers.h"

#include <QMouseEvent>
#include <QToolTip>

DetailReplyList::DetailReplyList(QWidget* parent)
    : QListWidget(parent)
{
    setItemDelegate(new DetailReplyListItemDelegate(this));
    setMouseTracking(true);
}

DetailReplyItemWidget* DetailReplyList::Row(int row) const
{
    QListWidgetItem* entry = item(row);
    return entry ? qobject_cast<DetailReplyItemWidget*>(itemWidget(entry)) : nullptr;
}

void DetailReplyList::AddReply(reply_info* reply, bool drawBottomLine)
{
    auto* entry = new QListWidgetItem(this);
    auto* row = new DetailReplyItemWidget(this);
    row->SetReply(teamIndex_, reply, drawBottomLine, readOnly_);
    ContentsBrowser* browser = row->Browser();
    connect(browser, &QTextBrowser::anchorClicked, this, &DetailReplyList::OnContentsAnchorClicked,
            Qt::DirectConnection);
    connect(browser, &ContentsBrowser::sig_TagClicked, this, &DetailReplyList::OnTagClicked, Qt::DirectConnection);
    connect(browser, &ContentsBrowser::sig_TagOver, this, &DetailReplyList::OnTagOver, Qt::DirectConnection);
    setItemWidget(entry, row);
}

int DetailReplyList::ContentHeight() const
{
    int height = 0;
    for (int i = 0; i < count(); ++i) {
        if (!item(i)->isHidden())
            height += sizeHintForRow(i);
    }
    return height;
}

void DetailReplyList::OnContentsAnchorClicked(QUrl link)
{
    OpenLinkOrTell(this, link);
}

void DetailReplyList::OnTagClicked(TagRange tag)
{
    emit sig_TagClicked(tag);
}

void DetailReplyList::mousePressEvent(QMouseEvent* e)
{
    QListWidget::mousePressEvent(e);
    pressPos_ = e->pos();
}

void DetailReplyList::mouseReleaseEvent(QMouseEvent* e)
{
    QListWidget::mouseReleaseEvent(e);
    if (e->pos() != pressPos_ && e->button() != Qt::LeftButton)
        return;
    DetailReplyItemWidget* row = Row(indexAt(e->pos()).row());
    if (!row)
        return;
    const QRect r(row->mapTo(viewport(), QPoint(0, 0)), row->size());
    const QPoint pos = e->pos();
    FeedNavigator* navigator = FeedNavigator::OfSession();
    if (navigator && (DetailReplyItemWidget::AvatarRect(r).contains(pos) || row->NameRect(r).contains(pos)))
        navigator->ShowProfileDlg(teamIndex_, row->GetReply().user, this);
    if (row->IsRemovable() && row->DeleteButtonRect(r).contains(pos))
        emit sig_DeleteButtonClicked(row->GetReply().reply);
    if (row->IsOwnReply() && row->ModifyButtonRect(r).contains(pos))
        emit sig_ModificationButtonClicked(row->GetReply());
}

void DetailReplyList::OnTagOver(QPoint pt, TagRange tag)
{
    if (tag.kind != TagRange::PostTag || tag.target == 0) {
        QToolTip::hideText();
        return;
    }
    const QPoint local = mapFromGlobal(pt);
    if (summaryRunning_)
        return;
    if (tag.target == cachedTarget_) {
        ShowSummary(local, cachedText_);
        return;
    }
    get_feed_summary_Arg arg;
    arg.feed = tag.target;
    arg.flag = false;
    // The point comes back with the reply, where the tooltip then shows.
    arg.spare1 = local.x();
    arg.spare2 = quint64(qint64(local.y()));
    summaryRunning_ = api_.get_feed_summary(arg, this, Callback(&DetailReplyList::_get_feed_summary_finished_callback));
}

void DetailReplyList::_get_feed_summary_finished_callback(void* context, get_feed_summary_Ret* ret)
{
    auto* list = static_cast<DetailReplyList*>(context);
    list->summaryRunning_ = false;
    const QString caption = FeedSummaryCaption(*ret);
    if (caption.isEmpty())
        return;
    // A refusal is shown but not kept: the next hover asks again.
    if (ret->code != 403) {
        list->cachedTarget_ = ret->arg.feed;
        list->cachedText_ = caption;
    }
    list->ShowSummary(QPoint(ret->arg.spare1, int(qint64(ret->arg.spare2))), caption);
}

void DetailReplyList::ShowSummary(const QPoint& local, const QString& text)
{
    ShowToolTipOnce(viewport()->mapToGlobal(local), text);
}

QRect DetailReplyList::FindNext(const QString& text, int& row)
{
    if (row >= count()) {
        row = -1;
        return QRect();
    }
    for (int i = qMax(row, 0); i < count(); ++i) {
        DetailReplyItemWidget* widget = Row(i);
        const QRect match = widget ? widget->FindText(text) : QRect();
        if (!match.isNull()) {
            row = i;
            return match;
        }
    }
    row = -1;
    return QRect();
}

void DetailReplyList::RestoreFindFormats()
{
    for (int i = 0; i < count(); ++i) {
        if (DetailReplyItemWidget* widget = Row(i))
            widget->RestoreFindFormat();
    }
}

void DetailReplyList::ClearFindHighlight()
{
    for (int i = 0; i < count(); ++i) {
        if (DetailReplyItemWidget* widget = Row(i))
            widget->ClearFindHighlight();
    }
}
