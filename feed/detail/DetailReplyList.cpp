/*
 * Shows replies as light entries and builds a DetailReplyItemWidget only for rows near the visible
 * part or asked for through Row. AddReply stores an entry and queues MakeRowsNearView, which finds
 * the visible band, has MakeRows build the due rows and repeats while corrected heights bring in
 * more. Changed heights are applied in a fixed order: take an anchor, lay out, fit the list to its
 * content, put the anchor back. making_ keeps the scrolling this causes from starting the work
 * again. Band and scroll bar are the outer view's if SetOuterView gave one, else the list's own.
 */
#include "DetailReplyList.h"

#include "DetailReplyItemWidget.h"
#include "DetailReplyListItemDelegate.h"
#include "feed/FeedNavigator.h"

#include "api/ApiCallbackCast.h"
#include "common/widgets/BrowserLaunch.h"
#include "common/widgets/ContentsBrowser.h"
#include "common/widgets/FeedSummaryText.h"
#include "common/widgets/TextHelpers.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

namespace {

// Above this many texts kept, a new fill starts the shared measures afresh.
constexpr int KeptTextsLimit = 4096;
// Enough for heights corrected to bring a few more rows into view.
constexpr int MakePasses = 8;

} // namespace

// A row of the list: the reply it shows and how, what it shares with rows of the same text, and its
// widget once made. Its size hint is asked of the list, so the layout never needs the widget.
class DetailReplyEntry : public QListWidgetItem
{
public:
    static constexpr int Type = QListWidgetItem::UserType + 1;

    DetailReplyEntry(const reply_info& reply, qulonglong teamIndex, bool drawBottomLine, bool readOnly,
                     QSharedPointer<DetailReplyText> text)
        : QListWidgetItem(nullptr, Type)
        , reply(reply)
        , team(teamIndex)
        , bottomLine(drawBottomLine)
        , rowReadOnly(readOnly)
        , text(std::move(text))
    {}

    QVariant data(int role) const override
    {
        // The cast relies on entries being added to a DetailReplyList only. The size is computed
        // at each request from the present viewport width, so a new width needs a new layout but
        // no change to the entries.
        const auto* list = static_cast<const DetailReplyList*>(listWidget());
        if (role == Qt::SizeHintRole && list)
            return QSize(list->viewport()->width(), list->EntryHeight(*this));
        return QListWidgetItem::data(role);
    }

    const reply_info reply;
    const qulonglong team;
    const bool bottomLine;
    const bool rowReadOnly;
    const QSharedPointer<DetailReplyText> text;
    // A QPointer, so a widget that has been destroyed reads as not made and can be built again.
    QPointer<DetailReplyItemWidget> widget;
};

DetailReplyList::DetailReplyList(QWidget* parent)
    : QListWidget(parent)
{
    setItemDelegate(new DetailReplyListItemDelegate(this));
    setMouseTracking(true);
}

DetailReplyEntry* DetailReplyList::EntryAt(int row) const
{
    QListWidgetItem* entry = item(row);
    return entry && entry->type() == DetailReplyEntry::Type ? static_cast<DetailReplyEntry*>(entry) : nullptr;
}

// Null for a row out of range, such as the -1 from a click on empty space. Making a row lays the
// list out and may resize and scroll it, so positions taken before the call can be stale.
DetailReplyItemWidget* DetailReplyList::Row(int row)
{
    DetailReplyEntry* entry = EntryAt(row);
    if (entry && !entry->widget)
        MakeRows({row});
    return entry ? entry->widget.data() : nullptr;
}

DetailReplyItemWidget* DetailReplyList::RowIfMade(int row) const
{
    DetailReplyEntry* entry = EntryAt(row);
    return entry ? entry->widget.data() : nullptr;
}

const reply_info* DetailReplyList::ReplyAt(int row) const
{
    DetailReplyEntry* entry = EntryAt(row);
    return entry ? &entry->reply : nullptr;
}

void DetailReplyList::AddReply(reply_info* reply, bool drawBottomLine)
{
    // At the start of a fill an old anchor would point at a row that is gone. Shared texts outlive
    // a fill, since their measured heights can be used again.
    if (count() == 0) {
        widthAnchor_ = ViewAnchor();
        if (texts_.size() > KeptTextsLimit)
            texts_.clear();
    }
    if (lineMetrics_.line == 0)
        lineMetrics_ = ReplyLineMetrics::Measure(font());
    addItem(new DetailReplyEntry(*reply, teamIndex_, drawBottomLine, readOnly_, TextOf(*reply)));
    MakeRowsLater();
}

QSharedPointer<DetailReplyText> DetailReplyList::TextOf(const reply_info& reply)
{
    // The lookup inserts an empty pointer for a new key, which is then filled in place. Replies
    // with equal keys share one text, so measuring one row serves the others too.
    QSharedPointer<DetailReplyText>& text = texts_[DetailReplyText::KeyOf(reply)];
    if (!text)
        text = QSharedPointer<DetailReplyText>::create(reply, fontMetrics());
    return text;
}

DetailReplyItemWidget* DetailReplyList::MakeWidget(DetailReplyEntry* entry)
{
    auto* row = new DetailReplyItemWidget(this);
    // The width comes before the text, so that SetReply lays it out at the viewport's width and
    // not at the form's default one.
    row->resize(viewport()->width(), row->height());
    reply_info reply = entry->reply;
    row->SetReply(entry->team, &reply, entry->bottomLine, entry->rowReadOnly);
    ContentsBrowser* browser = row->Browser();
    connect(browser, &QTextBrowser::anchorClicked, this, &DetailReplyList::OnContentsAnchorClicked,
            Qt::DirectConnection);
    connect(browser, &ContentsBrowser::sig_TagClicked, this, &DetailReplyList::OnTagClicked, Qt::DirectConnection);
    connect(browser, &ContentsBrowser::sig_TagOver, this, &DetailReplyList::OnTagOver, Qt::DirectConnection);
    entry->widget = row;
    setItemWidget(entry, row);
    return row;
}

int DetailReplyList::TextWidth() const
{
    return DetailReplyItemWidget::TextWidthFor(viewport()->width());
}

// Uses the widget's own width and height formulas, so hint and made row agree. At scale 1 a
// viewport 433 wide gives a text width of 353, and a text 40 high gives a row of 82.
int DetailReplyList::EntryHeight(const DetailReplyEntry& entry) const
{
    return DetailReplyItemWidget::HeightForDocument(entry.text->DocumentHeight(TextWidth(), lineMetrics_));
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

// ---- Rows made near the view

void DetailReplyList::SetOuterView(QAbstractScrollArea* view)
{
    // The former view is let go first, or its scrolling and resizing would go on waking this list.
    // A null view leaves the list with its own viewport and bar.
    if (outerBar_)
        outerBar_->disconnect(this);
    if (outerViewport_)
        outerViewport_->removeEventFilter(this);
    // The area's parts, not the area: its viewport still sends events while the area is destroyed.
    outerViewport_ = view ? view->viewport() : nullptr;
    outerBar_ = view ? view->verticalScrollBar() : nullptr;
    if (!view)
        return;
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &DetailReplyList::MakeRowsNearView);
    view->viewport()->installEventFilter(this);
}

bool DetailReplyList::eventFilter(QObject* watched, QEvent* event)
{
    if (outerViewport_ && watched == outerViewport_ && event->type() == QEvent::Resize)
        MakeRowsLater();
    return QListWidget::eventFilter(watched, event);
}

void DetailReplyList::resizeEvent(QResizeEvent* e)
{
    // Only a new width reflows the text. In a burst of resizes the first anchor is kept, as it
    // holds what was on screen before any of them.
    if (e->oldSize().width() != e->size().width() && !widthAnchor_.IsSet()) {
        // The rows as they are on screen now, before the new width lays them out again.
        executeDelayedItemsLayout();
        widthAnchor_ = TakeAnchor();
    }
    QListWidget::resizeEvent(e);
    MakeRowsLater();
}

void DetailReplyList::showEvent(QShowEvent* e)
{
    QListWidget::showEvent(e);
    MakeRowsLater();
}

// Resizes and fills come in bursts (a fill adds every row): the rows are made once the burst is
// over, before the next paint.
void DetailReplyList::MakeRowsLater()
{
    if (makeQueued_)
        return;
    makeQueued_ = true;
    QMetaObject::invokeMethod(this, &DetailReplyList::MakeRowsNearView, Qt::QueuedConnection);
}

// The view's visible part in the list's viewport, not clipped to the list.
QRect DetailReplyList::ViewBand() const
{
    // An empty band makes MakeRowsNearView stop and leaves a pending width anchor in place;
    // showEvent queues the work again.
    if (!isVisible())
        return QRect();
    if (!outerViewport_)
        return viewport()->rect();
    if (!outerViewport_->isAncestorOf(this))
        return QRect();
    // mapFrom needs an ancestor, hence the check above. With the list's top 500 pixels above the
    // view's and the view 600 high, the band runs from y 500 to 1099.
    return QRect(viewport()->mapFrom(outerViewport_, QPoint(0, 0)), outerViewport_->size());
}

DetailReplyList::ViewAnchor DetailReplyList::TakeAnchor() const
{
    ViewAnchor anchor;
    const QRect visible = ViewBand() & viewport()->rect();
    if (visible.isEmpty())
        return anchor;
    const QScrollBar* bar = ViewBar();
    // A bar that cannot scroll is at 0 and at its maximum too; the first test keeps that from
    // counting as the end.
    anchor.atEnd = bar->value() > 0 && bar->value() == bar->maximum();
    anchor.row = indexAt(QPoint(1, visible.top())).row();
    if (anchor.row >= 0)
        anchor.y = ViewY(anchor.row);
    return anchor;
}

// The end wins over the row, so a view at the bottom stays there. Otherwise the bar moves by the
// row's shift: taken at y -30 and now at 20, because rows above grew by 50, it goes 50 further.
void DetailReplyList::RestoreAnchor(const ViewAnchor& anchor)
{
    QScrollBar* bar = ViewBar();
    if (anchor.atEnd)
        bar->setValue(bar->maximum());
    else if (anchor.row >= 0 && anchor.row < count())
        bar->setValue(bar->value() + ViewY(anchor.row) - anchor.y);
}

int DetailReplyList::ViewY(int row) const
{
    const QPoint top = visualRect(model()->index(row, 0)).topLeft();
    return outerViewport_ ? viewport()->mapTo(outerViewport_, top).y() : top.y();
}

QScrollBar* DetailReplyList::ViewBar() const
{
    return outerBar_ ? outerBar_.data() : verticalScrollBar();
}

void DetailReplyList::MakeRowsNearView()
{
    // Cleared first, so a request made during the work below can queue a new call.
    makeQueued_ = false;
    if (making_ || count() == 0)
        return;
    for (int pass = 0; pass < MakePasses; ++pass) {
        const QRect band = ViewBand();
        if (band.isEmpty())
            return;
        // Adds one view height on both sides, so rows are ready before they scroll in: a band of
        // 600 to 1199 becomes 0 to 1799.
        const QRect nearby = band.adjusted(0, -band.height(), 0, band.height());
        const QModelIndex top = indexAt(QPoint(1, nearby.top()));
        const int textWidth = TextWidth();
        QVector<int> due;
        for (int row = top.isValid() ? top.row() : 0; row < count(); ++row) {
            if (isRowHidden(row))
                continue;
            const QRect r = visualRect(model()->index(row, 0));
            if (r.top() > nearby.bottom())
                break;
            DetailReplyEntry* entry = EntryAt(row);
            // A row that has its widget is still due when its text was not measured at this width,
            // as after a resize.
            if (entry && r.intersects(nearby) && (!entry->widget || !entry->text->IsMeasured(textWidth)))
                due.append(row);
        }
        if (due.isEmpty())
            break;
        MakeRows(due);
    }
    // A new width that left no row to make still moves the rows.
    if (widthAnchor_.IsSet()) {
        making_ = true;
        const ViewAnchor anchor = widthAnchor_;
        widthAnchor_ = ViewAnchor();
        executeDelayedItemsLayout();
        FollowContentHeight();
        RestoreAnchor(anchor);
        making_ = false;
    }
}

void DetailReplyList::MakeRows(const QVector<int>& rows)
{
    const bool wasMaking = making_;
    making_ = true;
    // A pending width anchor wins, since it dates from before the new width; one taken now could
    // record rows that have already moved.
    const ViewAnchor anchor = widthAnchor_.IsSet() ? widthAnchor_ : TakeAnchor();
    widthAnchor_ = ViewAnchor();
    const int textWidth = TextWidth();
    for (int row : rows) {
        DetailReplyEntry* entry = EntryAt(row);
        if (!entry)
            continue;
        DetailReplyItemWidget* widget = entry->widget ? entry->widget.data() : MakeWidget(entry);
        // EntryHeight reads the shared text, so all heights are stored before the one layout
        // below. The list's own height follows, and the anchor comes last because it needs the
        // scroll bar's new range.
        entry->text->SetMeasured(textWidth, widget->DocumentHeight(textWidth));
    }
    doItemsLayout();
    FollowContentHeight();
    RestoreAnchor(anchor);
    making_ = wasMaking;
}

// Sized to its whole content inside the outer view, the list grows and shrinks with the heights
// its rows get.
void DetailReplyList::FollowContentHeight()
{
    if (!outerViewport_)
        return;
    const int height = ContentHeight();
    if (height == this->height())
        return;
    resize(width(), height);
    emit sig_ContentHeightChanged();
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
    // In viewport coordinates like the event, so the widget's area functions can be tested
    // directly. Read-only rows give null button rectangles and send neither signal.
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
    // One request runs at a time; hovering another tag meanwhile is dropped, not queued.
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
    // Going through qint64 carries a negative y: -5 travels as 2^64 - 5 and comes back as -5.
    arg.spare2 = quint64(qint64(local.y()));
    summaryRunning_ = api_.get_feed_summary(arg, this, Callback(&DetailReplyList::_get_feed_summary_finished_callback));
}

void DetailReplyList::_get_feed_summary_finished_callback(void* context, get_feed_summary_Ret* ret)
{
    auto* list = static_cast<DetailReplyList*>(context);
    // Cleared before the early return, or one empty caption would block all later requests.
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

// row is both start and result; begin with -1. With two matches in row 0 and one in row 2, calls
// set it to 0, 0, 2 and then -1, after which the search starts over. The last row is asked again
// first, since its widget continues after its own match.
QRect DetailReplyList::FindNext(const QString& text, int& row)
{
    if (row >= count()) {
        row = -1;
        return QRect();
    }
    for (int i = qMax(row, 0); i < count(); ++i) {
        // A row not yet made has no highlight to continue from: its text tells whether to make it.
        DetailReplyEntry* entry = EntryAt(i);
        // Case is ignored here because the document search in FindText ignores it too; a stricter
        // test would pass over rows that have a match.
        if (!entry || (!entry->widget && !entry->text->ShownText().contains(text, Qt::CaseInsensitive)))
            continue;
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
    // A row without a widget cannot carry a mark, so no row is made here.
    for (int i = 0; i < count(); ++i) {
        if (DetailReplyItemWidget* widget = RowIfMade(i))
            widget->RestoreFindFormat();
    }
}

// Unlike RestoreFindFormats, this also drops each row's place, so the next search begins at the
// top of its text.
void DetailReplyList::ClearFindHighlight()
{
    for (int i = 0; i < count(); ++i) {
        if (DetailReplyItemWidget* widget = RowIfMade(i))
            widget->ClearFindHighlight();
    }
}
