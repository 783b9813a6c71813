/*
 * Searches one room's messages by keyword, lists the hits on the left and opens the selected one
 * in a message view on the right. Search() starts over with anchor 0, and reaching the end of the
 * list asks for the next page from the last hit on; both go through SendSearch(), whose static
 * callback appends the reply. A change of selection only starts a timer, which builds the view
 * once the selection rests. The event filter paints the hints, the button and the edit's empty
 * look. Without a room from SetRoomInfo(), searching does nothing.
 */
#include "RoomSearchWidget.h"

#include "SearchRetMsgList.h"
#include "SearchRetMsgListItem.h"
#include "chat/MsgReadView.h"
#include "chat/RoomListDlg.h"
#include "common/session/RoomInfo.h"
#include "common/session/ShellServices.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/LineEditClearButton.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QSplitter>
#include <QTimerEvent>
#include <QVBoxLayout>

// How long a selection must rest before its message view is built; one value for all widgets of
// this class.
int RoomSearchWidget::DetailDelayMs = 500;

namespace {

const QColor kLine(219, 219, 219);
const QColor kEmptyBack(240, 240, 240);
const QColor kEmptyText(150, 150, 150);
const QColor kButtonEdge(180, 180, 180);

// One search is handled at a time in the whole program: a Return pressed while one is being
// handled is dropped.
bool searching = false;

} // namespace

RoomSearchWidget::RoomSearchWidget(QWidget* parent)
    : QWidget(parent)
    , searchIcon_(LoadPixmap(QStringLiteral(":/Norvane/image/icon_search.png")))
{
    // Has to come first, since everything below works on the widgets it makes.
    BuildForm();
    for (QWidget* widget :
         {static_cast<QWidget*>(totalButton_), static_cast<QWidget*>(searchEdit_), inputWidget_, retWidget_})
        widget->installEventFilter(this);
    connect(totalButton_, &QAbstractButton::clicked, this, &RoomSearchWidget::OnTotalSearchButtonClicked);
    SetWidgetFont(searchEdit_, 9, false, true);
    SetLineEditStyle(searchEdit_, QStringLiteral("242,242,242"), 10, 5, 30, 5);
    clearButton_ = new LineEditClearButton(searchEdit_);
    setFocusProxy(searchEdit_);
    connect(searchEdit_, &QLineEdit::returnPressed, this, &RoomSearchWidget::OnSearchButtonClicked);
    // BuildForm() put both panes straight into this layout. They are taken out so that the
    // splitter can hold them and be the layout's only item.
    retWidget_->layout()->removeWidget(searchRetWidget_);
    retWidget_->layout()->removeWidget(searchDetailWidget_);
    splitter_ = new QSplitter(Qt::Horizontal, retWidget_);
    splitter_->addWidget(searchRetWidget_);
    splitter_->addWidget(searchDetailWidget_);
    splitter_->setCollapsible(0, false);
    splitter_->setCollapsible(1, false);
    splitter_->setHandleWidth(ScaleByDpi(3));
    ApplySplitterStyle(splitter_);
    retWidget_->layout()->addWidget(splitter_);
    // While the splitter is hidden, the hint that eventFilter() paints on retWidget_ can be seen.
    splitter_->hide();
    connect(retList_, &QListWidget::currentItemChanged, this, &RoomSearchWidget::OnCurrentItemChanged);
    connect(retList_, &ScrollListWidget::sig_scrollEnd, this, &RoomSearchWidget::OnSearchRoomListScrollEnd);
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    // Escape closes the widget with the focus in the edit or the list too, but not from elsewhere
    // in the window.
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);
    // Runs last, when the whole widget tree is there to be scaled.
    ScaleWidgetTreeByDpi(this);
}

void RoomSearchWidget::BuildForm()
{
    setObjectName(QStringLiteral("RoomSearchWidget"));
    resize(750, 600);
    setMinimumSize(750, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    inputWidget_ = new QWidget(this);
    inputWidget_->setObjectName(QStringLiteral("inputWidget_"));
    inputWidget_->setFixedHeight(50);
    // The selector must match the object name set above; it keeps the white background from
    // spreading to the child widgets.
    inputWidget_->setStyleSheet(QStringLiteral("QWidget#inputWidget_{ background-color: rgb(255, 255, 255); }"));
    auto* inputLayout = new QHBoxLayout(inputWidget_);
    inputLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    inputLayout->setSpacing(0);
    inputLayout->setContentsMargins(10, 0, 10, 0);
    searchEdit_ = new QLineEdit(inputWidget_);
    searchEdit_->setObjectName(QStringLiteral("searchEdit_"));
    searchEdit_->setFixedSize(270, 30);
    searchEdit_->setFrame(false);
    inputLayout->addWidget(searchEdit_);
    inputLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    totalButton_ = new QSkinButton(inputWidget_);
    totalButton_->setObjectName(QStringLiteral("totalButton_"));
    totalButton_->setFixedSize(90, 30);
    totalButton_->setText(tr("Global Search"));
    inputLayout->addWidget(totalButton_);
    layout->addWidget(inputWidget_);

    retWidget_ = new QWidget(this);
    retWidget_->setObjectName(QStringLiteral("retWidget_"));
    retWidget_->setStyleSheet(QStringLiteral("QWidget#retWidget_{ background-color: rgb(255, 255, 255); }"));
    auto* retLayout = new QHBoxLayout(retWidget_);
    retLayout->setObjectName(QStringLiteral("horizontalLayout"));
    retLayout->setSpacing(0);
    retLayout->setContentsMargins(0, 0, 0, 0);
    searchRetWidget_ = new QWidget(retWidget_);
    searchRetWidget_->setObjectName(QStringLiteral("searchRetWidget_"));
    searchRetWidget_->setMinimumWidth(200);
    auto* listLayout = new QVBoxLayout(searchRetWidget_);
    listLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    listLayout->setSpacing(0);
    listLayout->setContentsMargins(0, 0, 0, 0);
    retList_ = new SearchRetMsgList(searchRetWidget_);
    retList_->setObjectName(QStringLiteral("retList_"));
    retList_->setFrameShape(QFrame::NoFrame);
    retList_->setFrameShadow(QFrame::Plain);
    retList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    retList_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    listLayout->addWidget(retList_);
    retLayout->addWidget(searchRetWidget_);
    searchDetailWidget_ = new QWidget(retWidget_);
    searchDetailWidget_->setObjectName(QStringLiteral("searchDetailWidget_"));
    searchDetailWidget_->setMinimumWidth(320);
    auto* detailLayout = new QVBoxLayout(searchDetailWidget_);
    detailLayout->setObjectName(QStringLiteral("searchDetailLayout_"));
    detailLayout->setSpacing(0);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    retLayout->addWidget(searchDetailWidget_);
    layout->addWidget(retWidget_);
    setTabOrder(searchEdit_, totalButton_);
    setTabOrder(totalButton_, retList_);
}

// Keeps the bare pointer and takes no ownership, so the room must stay alive while this widget
// uses it.
void RoomSearchWidget::SetRoomInfo(RoomInfo* room)
{
    room_ = room;
}

MsgReadView* RoomSearchWidget::GetDetailView() const
{
    return detail_;
}

// Covers first and further pages alike, as both are requested through api_.
bool RoomSearchWidget::IsSearching() const
{
    return api_.GetRequestCount() > 0;
}

QString RoomSearchWidget::RoomTitle() const
{
    return room_ ? RoomListDlg::MakeRoomTitle(room_->team, room_->name, room_->users) : QString();
}

void RoomSearchWidget::showEvent(QShowEvent* event)
{
    // Without a room the flag stays set, so the title and the pane widths are still set up at a
    // later show that has one.
    if (firstShow_ && room_) {
        firstShow_ = false;
        const QString title = RoomTitle();
        // The count shown is one more than the user list holds: four entries give 5.
        setWindowTitle(room_->state == 1
                           ? QStringLiteral("%0 (%1)").arg(title, tr("%0peoples").arg(room_->users.size() + 1))
                           : title);
        const int width = retWidget_->width();
        // Splits one third to two thirds: a width of 750 gives 250 and 500.
        splitter_->setSizes({width / 3, width / 3 * 2});
    }
    QWidget::showEvent(event);
}

void RoomSearchWidget::OnSearchButtonClicked()
{
    if (searching)
        return;
    // Guards only this call, not the request it sends; a reply still awaited is caught by
    // IsSearching() in Search().
    searching = true;
    Search(searchEdit_->text().trimmed());
    searching = false;
}

void RoomSearchWidget::Search(QString text)
{
    if (!room_)
        return;
    if (text.isEmpty()) {
        ResetResults(false);
        return;
    }
    // Refused before anything is reset, so the earlier results stay on screen.
    if (text.size() == 1) {
        MsgBox::Information(this, tr("Noti"), tr("One character searches are not supported."), QMessageBox::Ok);
        return;
    }
    // A new word is dropped, not queued, while a request is running.
    if (IsSearching())
        return;
    // The list must be empty before the request goes out: the callback takes an empty reply to an
    // empty list as "no results".
    ResetResults(false);
    retList_->SetSearchEnd(false);
    SendSearch(text, 0);
}

// Requests up to PageSize hits; anchor 0 asks for the first page, otherwise it is the number of
// the last hit listed. It dereferences room_, so callers check it first.
void RoomSearchWidget::SendSearch(const QString& word, quint64 anchor)
{
    get_message_search_Arg arg;
    arg.team = room_->team;
    arg.count = PageSize;
    arg.anchor = anchor;
    arg.keyword = word;
    arg.room = room_->room;
    // The callback travels as an untyped pointer, so the compiler cannot check its signature; a
    // change to its parameters must be matched to the API by hand.
    api_.get_message_search(arg, this,
                            reinterpret_cast<void*>(&RoomSearchWidget::_get_message_search_finished_callback));
}

// Goes back to the painted hint; noResults selects which of its two texts is shown.
void RoomSearchWidget::ResetResults(bool noResults)
{
    noResults_ = noResults;
    splitter_->hide();
    retList_->clear();
    if (detail_)
        detail_->close();
    // ShowDetail() makes the view delete itself on close, so the pointer must not be kept.
    detail_ = nullptr;
    retWidget_->update();
}

void RoomSearchWidget::_get_message_search_finished_callback(void* context, get_message_search_Ret* ret)
{
    auto* self = static_cast<RoomSearchWidget*>(context);
    // An error leaves the hits already listed as they are.
    if (ret->code != 0) {
        MsgBox::Information(self, tr("Error"), tr("unknown error."), QMessageBox::Ok);
        return;
    }
    SearchRetMsgList* list = self->retList_;
    // Only an empty first page means that nothing was found. An empty further page goes on below
    // and marks the end of the search.
    if (ret->msgs.isEmpty() && list->count() == 0) {
        self->ResetResults(true);
        return;
    }
    self->splitter_->show();
    // Kept with the list, so that further pages and the keyword given to the message view follow
    // this reply even if the edit has changed.
    list->SetSearchWord(ret->arg.keyword);
    list->SetSearchEnd(false);
    const QString title = self->RoomTitle();
    // Each hit is copied so that a missing name can be filled in with the room's title.
    for (msg_search_info hit : ret->msgs) {
        if (hit.name.isEmpty())
            hit.name = title;
        list->addItem(new SearchRetMsgListItem(hit));
    }
    // Only the first page selects a row, which in turn opens its message; a further page leaves
    // the user's selection alone.
    if (ret->arg.anchor == 0 && list->count() > 0)
        list->setCurrentRow(0);
    // A short page is the last: with a count of 20, 19 hits end the search and 20 leave it open.
    // When the total is an exact multiple, one more request comes back empty and ends it.
    if (ret->msgs.size() < int(ret->arg.count))
        list->SetSearchEnd(true);
}

void RoomSearchWidget::OnSearchRoomListScrollEnd()
{
    // IsSearching() keeps a second scroll to the end from requesting the same page again.
    if (!room_ || retList_->IsSearchEnd() || retList_->GetSearchWord().isEmpty() || retList_->count() == 0 ||
        IsSearching())
        return;
    // The cast holds because the reply callback adds only items of this type.
    const auto* last = static_cast<const SearchRetMsgListItem*>(retList_->item(retList_->count() - 1));
    // The word of the last reply, not what the edit holds now.
    SendSearch(retList_->GetSearchWord(), last->msg);
}

void RoomSearchWidget::OnCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous)
{
    if (current == previous)
        return;
    // Each change restarts the wait: at 500 ms, changes at 0, 200 and 400 ms build one view, at
    // about 900 ms.
    if (detailTimer_)
        killTimer(detailTimer_);
    detailTimer_ = startTimer(DetailDelayMs, Qt::CoarseTimer);
}

void RoomSearchWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != detailTimer_) {
        QWidget::timerEvent(event);
        return;
    }
    // Qt timers repeat, so this one is killed to fire once; 0 marks that none is running.
    killTimer(detailTimer_);
    detailTimer_ = 0;
    // The list may have been cleared during the wait, which leaves no current item.
    if (retList_->currentItem())
        ShowDetail();
}

// Replaces the open view with a new one for the current hit. Needs a room and a current item;
// timerEvent() checks the item.
void RoomSearchWidget::ShowDetail()
{
    if (detail_)
        detail_->close();
    const auto* hit = static_cast<const SearchRetMsgListItem*>(retList_->currentItem());
    detail_ = new MsgReadView(searchDetailWidget_);
    searchDetailWidget_->layout()->addWidget(detail_);
    detail_->setAttribute(Qt::WA_DeleteOnClose);
    detail_->SetRoomMessage(*room_, hit->msg);
    detail_->SetSearchKeyword(retList_->GetSearchWord());
    detail_->show();
    detail_->ApplyScrollStyle();
}

void RoomSearchWidget::OnTotalSearchButtonClicked()
{
    // Text and team are read before close(), so nothing after it depends on this widget. The text
    // goes on untrimmed, and team 0 stands for no room.
    const QString text = searchEdit_->text();
    const quint64 team = room_ ? room_->team : 0;
    close();
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->ShowSearchWidget(false, text, team);
}

// Paints the icon and hint over an empty edit, focused or not. False means that there is text and
// the edit should paint itself.
bool RoomSearchWidget::PaintEmptyEdit(QEvent* event)
{
    if (!searchEdit_->text().isEmpty())
        return false;
    // Calling event() directly bypasses the event filter, so this does not recurse. The edit has
    // to paint first, or it would cover the icon and hint.
    searchEdit_->event(event);
    QPainter p(searchEdit_);
    const QRect edit = searchEdit_->rect();
    // In an edit 30 high the center is at 14, so an icon of 16 by 16 starts at y 6 and the hint at
    // x 15 + 16 + 5 = 36.
    const QPoint icon(edit.left() + 15, edit.center().y() - searchIcon_.height() / 2);
    p.drawPixmap(icon, searchIcon_);
    p.setPen(kLine);
    p.setFont(searchEdit_->font());
    p.drawText(QRect(QPoint(icon.x() + searchIcon_.width() + 5, edit.top()), edit.bottomRight()),
               Qt::AlignLeft | Qt::AlignVCenter, tr("Msgs search"));
    return true;
}

bool RoomSearchWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == searchEdit_ && event->type() == QEvent::FocusOut) {
        searchEdit_->update();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::Paint)
        return QWidget::eventFilter(watched, event);
    if (watched == searchEdit_)
        return PaintEmptyEdit(event);
    // The filter is installed only on four widgets of this form, so the cast holds.
    auto* widget = static_cast<QWidget*>(watched);
    QPainter p(widget);
    const QRect r = widget->rect();
    if (watched == inputWidget_) {
        p.setPen(kLine);
        p.drawLine(r.bottomLeft(), r.bottomRight());
    } else if (watched == retWidget_) {
        // Visible only while the splitter is hidden, since it otherwise fills this area.
        p.fillRect(r, kEmptyBack);
        DrawTextInRect(&p, r, Qt::AlignCenter, noResults_ ? tr("No results were found.") : tr("Search the word."), 10,
                       false, kEmptyText, false, false, 0);
    } else if (watched == totalButton_) {
        p.fillRect(r, Qt::white);
        DrawRoundedBox(&p, kButtonEdge, 1, 2, r.adjusted(0, 0, -1, -1), Qt::white);
        DrawTextInRect(&p, r, Qt::AlignCenter, totalButton_->text(), 9, false, kEmptyText, false, false, 0);
    }
    // Ends the paint event here, so the widget's own paint handler does not draw over the result.
    return true;
}
