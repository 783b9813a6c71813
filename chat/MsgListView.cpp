/*
 * Shows a chat's messages and turns mouse, keyboard and menu input into text selection, copying,
 * downloads and signals to the owner. A press records where it began, moves extend a text
 * selection from there, and the release decides whether it was a click. Scrolling and resizing
 * restart a one-shot timer that fetches pictures once the view rests, and measure row heights
 * around the visible rows while holding the reader's place. The settling_ flag keeps layout,
 * scrolling and measuring from setting each other off without end.
 */
#include "MsgListView.h"

#include "MsgListItemDelegate.h"
#include "MsgListModel.h"
#include "MsgRowText.h"
#include "common/session/ShellServices.h"

#include "common/foundation/LinkText.h"
#include "common/foundation/Log.h"
#include "common/foundation/ReentryGuard.h"
#include "common/session/FileDownloadOrder.h"
#include "common/session/TeamPool.h"
#include "common/widgets/BrowserLaunch.h"
#include "common/widgets/ChatImageViewer.h"
#include "common/widgets/CloudSaveReport.h"
#include "common/widgets/MenuPlacement.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/TextHelpers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolTip>
#include <QUrl>

#include <limits>

// The rest in milliseconds after the last scroll or resize before pictures are fetched.
int MsgListView::ImageTimerMs = 500;

namespace {

constexpr int kScrollStep = 100;
constexpr int kClickSlop = 5;

} // namespace

// Model, delegate and actions are children of the view and go with it; menu_ has no parent, so the
// destructor deletes it. MsgListItemDelegate::OnUploadProgress finds the view through the model's
// parent, so that parent must stay the view.
MsgListView::MsgListView(QWidget* parent)
    : QListView(parent)
    , model_(new MsgListModel(this))
    , delegate_(new MsgListItemDelegate(this))
    , selectAllAction_(new QAction(tr("All Select"), this))
    , copyAction_(new QAction(tr("CopyText"), this))
    , saveToPcAction_(new QAction(tr("Save to pc"), this))
    , saveToCloudAction_(new QAction(tr("Save to cloud"), this))
    , menu_(new QMenu)
{
    setModel(model_);
    setItemDelegate(delegate_);

    connect(selectAllAction_, &QAction::triggered, this, &MsgListView::OnSelectAllItem);
    connect(copyAction_, &QAction::triggered, this, &MsgListView::OnCopyText2Clipboard);
    connect(saveToPcAction_, &QAction::triggered, this, &MsgListView::OnFileSaveToPc);
    connect(saveToCloudAction_, &QAction::triggered, this, &MsgListView::OnFileSaveToCloud);
    for (QAction* action : {selectAllAction_, copyAction_, saveToPcAction_, saveToCloudAction_})
        menu_->addAction(action);

    const auto addShortcut = [this](const QKeySequence& key, void (MsgListView::*slot)()) {
        auto* action = new QAction(this);
        action->setShortcut(key);
        // With this context the keys act only while the focus is in the view or its children, so
        // other widgets of the window keep their arrow keys.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    addShortcut(Qt::Key_PageUp, &MsgListView::OnPageUp);
    addShortcut(Qt::Key_Up, &MsgListView::OnPageUp);
    addShortcut(Qt::Key_PageDown, &MsgListView::OnPageDown);
    addShortcut(Qt::Key_Down, &MsgListView::OnPageDown);
    addShortcut(Qt::Key_Home, &MsgListView::OnHome);
    addShortcut(Qt::Key_End, &MsgListView::OnEnd);

    connect(model_, &MsgListModel::sig_PostSummary, this, &MsgListView::OnPostSummary);
    ApplyMenuStyle(menu_);
    ApplyScrollBarStyle(this);
}

MsgListView::~MsgListView()
{
    // Gives back the wait cursor if a cloud save is still unanswered. The signal goes out while
    // model and delegate still exist, as child objects are deleted later, by the base class.
    waitCursor_.Restore();
    emit sig_close();
    delete menu_;
}

void MsgListView::SetSearchKeyword(const QString& keyword)
{
    delegate_->SetKeyword(keyword);
    viewport()->update();
}

void MsgListView::CloseImageViewer()
{
    if (imageViewer_)
        imageViewer_->close();
    imageViewer_ = nullptr;
}

void MsgListView::RefreshImageViewer()
{
    if (imageViewer_)
        imageViewer_->OnUpdateImageList();
}

// Each call starts the wait anew, so during steady scrolling nothing is fetched until the view has
// been still for ImageTimerMs.
void MsgListView::RestartImageTimer()
{
    if (timerId_)
        killTimer(timerId_);
    timerId_ = startTimer(ImageTimerMs);
}

void MsgListView::CacheThumbnail(const QString& key, const QPixmap& pixmap)
{
    model_->CacheThumbnail(key, pixmap);
}

bool MsgListView::HasThumbnail(const QString& key) const
{
    return model_->HasThumbnail(key);
}

QPixmap MsgListView::GetThumbnail(const file_info& file) const
{
    return model_->GetThumbnail(file);
}

bool MsgListView::TextSelection(const QModelIndex& index, int* first, int* second) const
{
    return delegate_->TextSelection(index, first, second);
}

void MsgListView::ClearTextSelection()
{
    delegate_->ClearTextSelection();
}

void MsgListView::OnSelectAllItem()
{
    selectionModel()->clear();
    // CopyText prefers a text selection to selected rows, so one left standing would make a copy
    // after "select all" yield only that fragment.
    ClearTextSelection();
    selectAll();
}

QString MsgListView::CopyText() const
{
    const QModelIndex selection = delegate_->TextSelectionIndex();
    int first = -1;
    int second = -1;
    if (delegate_->TextSelection(selection, &first, &second)) {
        // The positions count characters of the laid-out text, so the row is laid out again to cut
        // from the same text. They may come in either order: 12 and 5 give mid(5, 7).
        MsgRowText text;
        delegate_->LayOutRowText(selection, text);
        return text.PlainText().mid(std::min(first, second), std::abs(second - first));
    }
    QString text;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    for (const QModelIndex& index : selected)
        text += model_->data(index, Qt::DisplayRole).toString() + QLatin1Char('\n');
    return text;
}

void MsgListView::OnCopyText2Clipboard()
{
    const QString text = CopyText();
    // An empty result leaves the clipboard as it was.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void MsgListView::OnPageUp()
{
    // The scroll bar limits the value to its range, so a step past either end needs no check.
    if (verticalScrollBar()->isVisible())
        verticalScrollBar()->setValue(verticalScrollBar()->value() - kScrollStep);
}

void MsgListView::OnPageDown()
{
    if (verticalScrollBar()->isVisible())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + kScrollStep);
}

void MsgListView::OnHome()
{
    if (verticalScrollBar()->isVisible())
        verticalScrollBar()->setValue(0);
}

void MsgListView::OnEnd()
{
    if (verticalScrollBar()->isVisible())
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void MsgListView::scrollContentsBy(int dx, int dy)
{
    // The base class moves the contents first, so that the rows looked up below are those now in
    // view. When SettleRowHeights itself causes the scroll, settling_ makes the nested call return
    // at once.
    QListView::scrollContentsBy(dx, dy);
    RestartImageTimer();
    if (dy != 0)
        SettleRowHeights();
}

void MsgListView::resizeEvent(QResizeEvent* event)
{
    // Has to be taken before the base class handles the new size, while the rows still lie where
    // the reader saw them.
    const RowAnchor anchor = TopRowAnchor();
    QListView::resizeEvent(event);
    RestartImageTimer();
    // atBottom_ still tells where the bar stood before this resize, since viewportEvent updates it
    // only after the event is handled. A reader at the newest message is kept there.
    if (atBottom_ && model_->rowCount() > 0) {
        doItemsLayout();
        scrollTo(model_->index(model_->rowCount() - 1), QAbstractItemView::PositionAtBottom);
        return;
    }
    // The rows measured at the old width no longer hold; those around the top row are measured
    // before the layout, so that the row stays where it was.
    if (anchor.index.isValid())
        MeasureAround(anchor.index.row(), anchor.index.row());
    {
        // The base layout and the anchor both can scroll, which would call SettleRowHeights
        // halfway through; holding the flag puts that off until the explicit call at the end.
        const QScopedValueRollback<bool> holding(settling_, true);
        QListView::doItemsLayout();
        RestoreAnchor(anchor);
    }
    SettleRowHeights();
}

// Switching on sets an empty measured range, 0 to -1, which SettleRowHeights then fills around the
// view; switching off makes the range cover every possible row. The layout at the end applies
// either choice.
void MsgListView::SetLazyRowHeights(bool on)
{
    lazyHeights_ = on;
    if (on)
        delegate_->SetMeasuredRows(0, -1);
    else
        delegate_->SetMeasuredRows(0, std::numeric_limits<int>::max());
    doItemsLayout();
}

// Layouts that Qt starts on its own, after rows were inserted for instance, come through here too,
// so the rows in view get measured after those as well.
void MsgListView::doItemsLayout()
{
    QListView::doItemsLayout();
    SettleRowHeights();
}

void MsgListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The rows the view lands among are measured first, so that it lands where they end up.
    if (index.isValid() && !settling_ && MeasureAround(index.row(), index.row())) {
        // The base version is called so that settling does not run around the old position before
        // the view has moved.
        const QScopedValueRollback<bool> holding(settling_, true);
        QListView::doItemsLayout();
    }
    QListView::scrollTo(index, hint);
}

int MsgListView::MeasuredMargin() const
{
    // A number of rows that grows with the height of the view; the 1 keeps it from being zero.
    return viewport()->height() / MeasuredMarginPx + 1;
}

// Returns true when the measured range has moved, and the caller must then lay the rows out again
// for the new heights to count. False means lazy heights are off or the present range still
// suffices.
bool MsgListView::MeasureAround(int first, int last)
{
    if (!lazyHeights_)
        return false;
    // Measured again only once half the margin is used up, so that a scroll lays the rows out
    // again now and then, not at every step, and rows come into view measured already.
    const int margin = MeasuredMargin();
    // With a margin of 20 and rows 100 to 110 in view, 80 to 130 get measured. The test asks for
    // 10 rows ahead, so it passes until row 121 comes into view and 131 would be needed.
    const int ahead = margin / 2;
    // Limited to rows that exist, so being near either end of the list does not ask for rows
    // beyond it.
    if (delegate_->AreMeasured(std::max(0, first - ahead), std::min(model_->rowCount() - 1, last + ahead)))
        return false;
    delegate_->SetMeasuredRows(first - margin, last + margin);
    return true;
}

bool MsgListView::RowsInView(int* first, int* last) const
{
    const int rows = model_->rowCount();
    if (rows == 0 || viewport()->height() <= 0)
        return false;
    // Every row spans the viewport's width.
    const int x = viewport()->width() / 2;
    // A point that hits no row, as below the last message of a short list, falls back to the first
    // or last row of the list.
    const QModelIndex top = indexAt(QPoint(x, 0));
    const QModelIndex bottom = indexAt(QPoint(x, viewport()->height() - 1));
    *first = top.isValid() ? top.row() : 0;
    *last = bottom.isValid() ? bottom.row() : rows - 1;
    return *first <= *last;
}

// Notes what to hold still across a layout: the bottom end if the bar is there, otherwise a
// visible row and its distance from the top of the viewport, which is negative for a row partly
// scrolled out.
MsgListView::RowAnchor MsgListView::TopRowAnchor(bool measuredFirst) const
{
    RowAnchor anchor;
    const QScrollBar* bar = verticalScrollBar();
    anchor.atBottom = bar->maximum() > 0 && bar->value() == bar->maximum();
    int first = 0;
    int last = 0;
    if (!RowsInView(&first, &last))
        return anchor;
    int row = first;
    // A row not yet measured may change its height and push those below it, so the first measured
    // row in view is the steadier hold. If none is measured, the top row serves.
    if (measuredFirst) {
        while (row <= last && !delegate_->AreMeasured(row, row))
            ++row;
        if (row > last)
            row = first;
    }
    anchor.index = model_->index(row);
    anchor.top = visualRect(anchor.index).top();
    return anchor;
}

// Scrolls by as much as the anchor row was moved, which needs a bar that counts pixels. A row
// noted at -10 and now at 90, with the bar at 500, leads to 500 + 90 + 10 = 600. The bottom end
// goes first, as its maximum may have changed.
void MsgListView::RestoreAnchor(const RowAnchor& anchor)
{
    QScrollBar* bar = verticalScrollBar();
    if (anchor.atBottom)
        bar->setValue(bar->maximum());
    else if (anchor.index.isValid())
        bar->setValue(bar->value() + visualRect(anchor.index).top() - anchor.top);
}

void MsgListView::SettleRowHeights()
{
    // Besides the lazy mode, this stops the nested calls that the layout and scrolling below bring
    // about.
    if (!lazyHeights_ || settling_)
        return;
    const QScopedValueRollback<bool> holding(settling_, true);
    // A re-layout moves the rows below the top one, so a few rounds may be needed; each round
    // measures a view's height and a margin more.
    for (int round = 0; round < 4; ++round) {
        int first = 0;
        int last = 0;
        if (!RowsInView(&first, &last))
            return;
        // Must come before MeasureAround, which changes the very range that decides which rows
        // count as measured.
        const RowAnchor anchor = TopRowAnchor(true);
        if (!MeasureAround(first, last))
            return;
        QListView::doItemsLayout();
        RestoreAnchor(anchor);
        viewport()->update();
    }
}

bool MsgListView::viewportEvent(QEvent* event)
{
    const bool handled = QListView::viewportEvent(event);
    QScrollBar* bar = verticalScrollBar();
    // With nothing to scroll, atBottom_ keeps its last value. At the bottom the signal goes out
    // after every viewport event, even a paint or a mouse move, so receivers must cope with
    // repeats.
    if (bar && bar->maximum() > 0) {
        atBottom_ = bar->value() == bar->maximum();
        if (atBottom_)
            emit sig_ScrollEnd();
    }
    return handled;
}

void MsgListView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timerId_) {
        // Killing the timer makes it fire once; the next scroll or resize starts a new one.
        killTimer(timerId_);
        timerId_ = 0;
        const QModelIndex first = indexAt(QPoint(1, 1));
        QModelIndex last = indexAt(QPoint(1, viewport()->height() - 1));
        // A list shorter than the view has no row at the bottom edge, so its last row ends the
        // range. An empty list has no first row either and fetches nothing.
        if (!last.isValid())
            last = model_->index(model_->rowCount() - 1);
        if (first.isValid())
            model_->FetchRowPictures(first.row(), last.row(), viewport());
        // Near the top means within one scroll step, 100 pixels, which also holds for a list too
        // short to scroll.
        if (verticalOffset() <= kScrollStep)
            emit sig_VerticalScrollTop();
    }
    // Passed on in every case, as the base view runs timers of its own.
    QListView::timerEvent(event);
}

void MsgListView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    // Another button leaves the selection alone, so that the context menu can act on it.
    if (event->button() != Qt::LeftButton)
        return;
    selectionModel()->clear();
    ClearTextSelection();
    // Stored before the row is looked at, because the release measures its distance from here
    // wherever the press fell. The scroll value lets a drag correct the point later.
    pressPoint_ = event->pos();
    pressScroll_ = verticalScrollBar()->value();
    const QModelIndex index = indexAt(event->pos());
    const msg_info* m = model_->GetMsg(index);
    if (!m || m->type == RowWidget || m->type == RowLoading)
        return;
    pressIndex_ = index;
    // The flag still belongs to the previous press here; the new value is set just below.
    if (pressInBubble_)
        viewport()->update();
    pressInBubble_ = delegate_->ContentRect(index).contains(event->pos());
}

// Extends the selection while the left button is held. It exists only inside one text message and
// only if the press began in that row's content; leaving the row clears it. The index must be
// valid, as the record is read without a check, which mouseMoveEvent ensures.
void MsgListView::UpdateTextSelection(const QModelIndex& index, const QPoint& point)
{
    const QRect row = visualRect(index);
    const bool sameRow = pressInBubble_ && index == pressIndex_ && row.contains(pressPoint_) && row.contains(point);
    const int type = model_->GetMsg(index)->type;
    if (type != MsgText) {
        // Dragging onto these kinds clears the selection; over the remaining kinds, such as upload
        // or loading rows, it is left standing.
        const bool selectable =
            type == MsgFile || type == MsgInvite || type == MsgQuit || type == RowDate || type == RowNotice;
        if (selectable && !sameRow)
            ClearTextSelection();
        return;
    }
    if (!sameRow) {
        ClearTextSelection();
        return;
    }
    selectionModel()->clear();
    const int scroll = verticalScrollBar()->value();
    // Scrolling during a drag moves the text under the stored point. Pressed at y 200 with the bar
    // at 500, then scrolled to 540, the point becomes y 160, and the new bar value is stored so
    // that the shift is not applied twice.
    if (scroll != pressScroll_) {
        pressPoint_.ry() -= scroll - pressScroll_;
        pressScroll_ = scroll;
    }
    QPoint a = pressPoint_;
    QPoint b = point;
    // Orders the points by reading direction, so a drag upwards or to the left selects the same
    // text as one the other way.
    if (b.y() < a.y() || (b.y() == a.y() && b.x() < a.x()))
        std::swap(a, b);
    MsgRowText text;
    delegate_->LayOutRowText(index, text);
    const int first = text.HitPosition(a, Qt::FuzzyHit);
    const int second = text.HitPosition(b, Qt::FuzzyHit);
    // A negative position means that the point met no text, and half a selection is worth nothing.
    if (first < 0 || second < 0)
        ClearTextSelection();
    else
        delegate_->SetTextSelection(index, first, second);
    viewport()->update(row);
}

void MsgListView::UpdateHoverCursor(const QModelIndex& index, const QPoint& point)
{
    const msg_info* m = model_->GetMsg(index);
    // These tests go in the same order as in HandleClick, so a new clickable area has to be added
    // in both. Like UpdateTextSelection, this needs an index with a record.
    if (delegate_->AvatarRect(index).contains(point) || delegate_->NameRect(index).contains(point)) {
        setCursor(Qt::PointingHandCursor);
        return;
    }
    const QRect bubble = delegate_->ContentRect(index);
    switch (m->type) {
    case MsgText: {
        if (!bubble.contains(point)) {
            setCursor(Qt::ArrowCursor);
            return;
        }
        // Only a shortened message has a footer to click, and it is tested before the text, as in
        // HandleClick.
        if (m->shortened && delegate_->FooterRect(index, bubble).contains(point)) {
            setCursor(Qt::PointingHandCursor);
            return;
        }
        MsgRowText text;
        delegate_->LayOutRowText(index, text);
        if (!text.LinkAt(point).isEmpty()) {
            setCursor(Qt::PointingHandCursor);
            return;
        }
        TagRange tag;
        if (text.TagAt(point, &tag)) {
            viewport()->update(visualRect(index));
            if (tag.kind == TagRange::PostTag)
                ShowPostSummary(tag.target, point);
            else
                QToolTip::hideText();
            setCursor(Qt::PointingHandCursor);
            return;
        }
        // Off any tag, a caption still on display no longer belongs to what is under the mouse.
        QToolTip::hideText();
        setCursor(Qt::IBeamCursor);
        return;
    }
    case MsgFile:
        setCursor(bubble.contains(point) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    case RowSendFailed:
    case RowUploadFailed:
        setCursor(delegate_->FailMarkRect(index).contains(point) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    case RowUploadFile:
    case RowUploadImage:
        setCursor(delegate_->CancelMarkRect(index).contains(point) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    default:
        setCursor(Qt::ArrowCursor);
        return;
    }
}

void MsgListView::ShowPostSummary(quint64 post, const QPoint& point)
{
    // One request runs at a time, and summaryPoint_ belongs to it; moving the point now would show
    // its answer at the wrong tag.
    if (model_->IsPostSummaryPending())
        return;
    const QString kept = model_->KeptPostSummary(post);
    if (!kept.isEmpty()) {
        ShowToolTipOnce(viewport()->mapToGlobal(point), kept);
        return;
    }
    // Saved before asking, since OnPostSummary gets no position. Screen coordinates remain right
    // if the list scrolls before the answer comes.
    summaryPoint_ = viewport()->mapToGlobal(point);
    model_->RequestPostSummary(post);
}

void MsgListView::OnPostSummary(quint64, const QString& text)
{
    ShowToolTipOnce(summaryPoint_, text);
}

void MsgListView::mouseMoveEvent(QMouseEvent* event)
{
    QListView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->pos());
    // Both functions below read the record without checking, so a mouse beside the rows must end
    // here.
    if (!model_->GetMsg(index))
        return;
    if (event->buttons() & Qt::LeftButton)
        UpdateTextSelection(index, event->pos());
    else if (event->buttons() == Qt::NoButton)
        UpdateHoverCursor(index, event->pos());
}

void MsgListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    // Opening a menu or message box below can let further mouse events in before this call is
    // done; a second release then stops here.
    if (!TryEnter(releaseBusy_))
        return;
    ReentryGuard guard(this, &releaseBusy_);
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->pos());
        const msg_info* m = model_->GetMsg(index);
        const bool file = m && m->type == MsgFile && delegate_->ContentRect(index).contains(event->pos());
        // The clicked file becomes the only selected row, because the two save actions find their
        // file through SelectedFileRow, which wants exactly one.
        if (file) {
            selectionModel()->clear();
            ClearTextSelection();
            pressInBubble_ = false;
            setCurrentIndex(index);
        }
        saveToPcAction_->setEnabled(file);
        saveToCloudAction_->setEnabled(file);
        // Copying is offered for a selected row under the mouse or for any text selection.
        copyAction_->setEnabled(selectionModel()->isSelected(index) || delegate_->HasTextSelection());
        PopupMenuAt(menu_, viewport()->mapToGlobal(event->pos()));
    } else if (event->button() == Qt::LeftButton) {
        // The distance is the sum of both axes: 2 across and 2 down make 4 and count as a click, 3
        // and 2 make 5 and count as a drag. The click then acts at the point of the press, not of
        // the release.
        if ((event->pos() - pressPoint_).manhattanLength() < kClickSlop) {
            selectionModel()->clear();
            ClearTextSelection();
            pressInBubble_ = false;
            HandleClick(pressPoint_);
        }
        pressPoint_ = QPoint(0, 0);
    }
}

void MsgListView::HandleTextClick(const MsgRowText& text, const QPoint& point)
{
    const QString link = text.LinkAt(point);
    if (!link.isEmpty()) {
        const QUrl url(link);
        // A link of a kind that may not be opened is dropped silently, and the click does not go
        // on to the tag test.
        if (IsOpenableLink(url))
            OpenLinkOrTell(this, url);
        return;
    }
    TagRange tag;
    if (text.TagAt(point, &tag) && tag.kind == TagRange::PostTag) {
        if (ShellServices* shell = ShellServices::GetInstance()) {
            shell->ShowMainWindow();
            shell->ShowFeedDetail(tag.target, false);
        }
    }
}

void MsgListView::HandleClick(const QPoint& point)
{
    const QModelIndex index = indexAt(point);
    const msg_info* m = model_->GetMsg(index);
    if (!m)
        return;
    // Only another member's rows carry an avatar and a name.
    if (delegate_->AvatarRect(index).contains(point) || delegate_->NameRect(index).contains(point)) {
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->ShowProfileDlg(m->team, m->user, this);
        return;
    }
    switch (m->type) {
    case MsgText: {
        // The footer lies within the content, so it is tested first; the text behind it would
        // otherwise take the click.
        if (m->shortened && delegate_->FooterRect(index, delegate_->ContentRect(index)).contains(point)) {
            OpenLongText(index);
            break;
        }
        MsgRowText text;
        delegate_->LayOutRowText(index, text);
        HandleTextClick(text, point);
        break;
    }
    case MsgFile:
        HandleFileClick(index, point);
        break;
    case RowSendFailed:
    case RowUploadFailed:
        if (delegate_->FailMarkRect(index).contains(point))
            emit sig_SendFailMsgClicked(index);
        break;
    case RowUploadFile:
    case RowUploadImage:
        if (delegate_->CancelMarkRect(index).contains(point))
            emit sig_FileUploadCancel(index);
        break;
    default:
        break;
    }
}

void MsgListView::HandleFileClick(const QModelIndex& index, const QPoint& point)
{
    const msg_info* m = model_->GetMsg(index);
    if (!delegate_->ContentRect(index).contains(point))
        return;
    // Pictures open in the viewer before the owner is looked at; the notice about a missing file
    // is for type 1 only, and other types do nothing.
    if (m->file.type == 2 || m->file.type == 3) {
        OpenPicture(index);
        return;
    }
    if (m->file.type != 1)
        return;
    if (m->file.owner == kAllOnesId) {
        MsgBox::InformationWithIcon(this, tr("Notice"), tr("The original file is deleted or unavailable."),
                                    QMessageBox::Ok, QMessageBox::NoButton, QPixmap());
        return;
    }
    // The two save areas lie inside the content and must be tested before the rest of it, which
    // downloads the file and opens it.
    if (delegate_->SaveToPcRect(index).contains(point))
        DownloadFile(index, false);
    else if (delegate_->SaveToCloudRect(index).contains(point))
        SaveFileToCloud(index);
    else
        DownloadFile(index, true);
}

// The save actions work on one file only; several selected rows, or one of another kind, give an
// invalid index and the action does nothing.
QModelIndex MsgListView::SelectedFileRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.size() != 1)
        return QModelIndex();
    const msg_info* m = model_->GetMsg(selected.first());
    return m && m->type == MsgFile ? selected.first() : QModelIndex();
}

void MsgListView::OnFileSaveToPc()
{
    const QModelIndex index = SelectedFileRow();
    if (index.isValid())
        DownloadFile(index, false);
}

void MsgListView::OnFileSaveToCloud()
{
    const QModelIndex index = SelectedFileRow();
    if (index.isValid())
        SaveFileToCloud(index);
}

void MsgListView::DownloadFile(const QModelIndex& index, bool open)
{
    const msg_info* m = model_->GetMsg(index);
    // A file that is gone has nothing to load, and the menu actions come here without the check in
    // HandleFileClick.
    if (m->file.owner == kAllOnesId)
        return;
    FileDownloadOrder order;
    order.team = m->team;
    order.open = open;
    order.files = {m->file};
    // The service finds a message's file through its message.
    order.files.first().msg = m->msg;
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->StartFileDownload(this, order);
}

void MsgListView::SaveFileToCloud(const QModelIndex& index)
{
    const msg_info* m = model_->GetMsg(index);
    // The wait cursor doubles as the busy mark, so a second save cannot start before the first is
    // answered.
    if (waitCursor_.IsSet() || m->file.owner == kAllOnesId)
        return;
    post_storage_files_Arg arg;
    arg.team = m->team;
    arg.room = m->room;
    arg.msgs = {m->msg};
    waitCursor_.Set();
    // Normally OnStorageFilesFinished gives the cursor back. If the request could not be sent,
    // that has to happen here, or the view would refuse every later save.
    if (!api_.post_storage_files(arg, this, reinterpret_cast<void*>(&MsgListView::OnStorageFilesFinished))) {
        waitCursor_.Restore();
        ReportCloudSaveRefused(this, "MsgListView");
    }
}

void MsgListView::OnStorageFilesFinished(void* context, post_storage_files_Ret* ret)
{
    auto* view = static_cast<MsgListView*>(context);
    // Restored first, whatever the result, so that the report does not appear under a wait cursor
    // and a new save is possible.
    view->waitCursor_.Restore();
    if (ret->code != 0)
        WriteLog(1, "MsgListView::OnStorageFilesFinished", "room %llu code %d", ret->arg.room, ret->code);
    if (ReportCloudSave(view, "MsgListView", ret->code)) {
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->SendAnalyticsEvent(QStringLiteral("03_Conversations"), QStringLiteral("0301_Storage"),
                                      QStringLiteral("030102_Cloud"), {});
    }
}

void MsgListView::OpenPicture(const QModelIndex& index)
{
    const msg_info* m = model_->GetMsg(index);
    // The view keeps track of one viewer only, so an open one is closed before the next takes its
    // place.
    CloseImageViewer();
    auto* viewer = new ChatImageViewer(nullptr);
    // Having no parent, the viewer is a window of its own, and this attribute is what frees it
    // when it closes.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    // The room's media list is paged from the message that carries the file.
    file_info file = m->file;
    file.msg = m->msg;
    viewer->SetRoomImage(m->team, m->room, 0, title_, file);
    // The guard clears itself when the member closes the viewer.
    imageViewer_ = viewer;
    viewer->show();
    viewer->activateWindow();
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->SendAnalyticsScreen(QStringLiteral("FileViewer"), {{QStringLiteral("cd1"), m->team}});
    WriteLog(3, "MsgListView::OpenPicture", "room %llu file %s", m->room, qPrintable(m->file.id));
}

void MsgListView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        OnCopyText2Clipboard();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        OnSelectAllItem();
        return;
    }
    // Other keys go on to the parent widget instead of QListView, whose own key handling would
    // move the current row or search by typed letters.
    event->ignore();
}

void MsgListView::paintEvent(QPaintEvent* event)
{
    {
        // The block ends this painter before the base class opens its own, as a widget can have
        // only one active painter at a time.
        QPainter painter(viewport());
        painter.fillRect(event->rect(), Qt::white);
    }
    QListView::paintEvent(event);
}
