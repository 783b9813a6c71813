/*
 * Shows a stretch of a room's history around one message and lets the member page outwards from
 * it. The first show requests the older half; its reply requests the newer half, after which the
 * message is centred. Day headings and the two paging buttons are rows of the same model as the
 * messages, so row numbers shift with each insert, and a button has to be taken off before rows go
 * in beyond it. Replies reach static callbacks that get the view back through the context pointer.
 */
#include "MsgReadView.h"

#include "common/foundation/TimeFormat.h"
#include "common/widgets/MsgButton.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/StyleSheets.h"

#include "MsgListItemDelegate.h"
#include "MsgListModel.h"
#include "MsgListView.h"
#include "RoomListDlg.h"
#include "common/session/TeamPool.h"

#include <QDateTime>
#include <QVBoxLayout>

namespace {

constexpr int kChatThumbSize = 300;

// Takes the day in local time, so headings change at local midnight.
QDate DateOf(const msg_info& m)
{
    return QDateTime::fromSecsSinceEpoch(qint64(m.created)).date();
}

QString DateText(const QDate& date)
{
    return FormatDateYMD(date, QDateTime());
}

} // namespace

MsgReadView::MsgReadView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MsgReadView"));
    resize(400, 400);
    setMinimumSize(300, 300);
    widgetLayout_ = new QVBoxLayout(this);
    widgetLayout_->setSpacing(0);
    widgetLayout_->setContentsMargins(0, 0, 0, 0);
    msgList_ = new MsgListView(this);
    msgList_->setMinimumSize(0, 0);
    msgList_->setMouseTracking(true);
    msgList_->setFrameShape(QFrame::NoFrame);
    msgList_->setFrameShadow(QFrame::Plain);
    msgList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    msgList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgList_->setSelectionMode(QAbstractItemView::MultiSelection);
    msgList_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    widgetLayout_->addWidget(msgList_);
}

MsgReadView::~MsgReadView()
{
    // Has to happen here, while the list still exists: as a child widget it is deleted after this
    // body, by the base destructor.
    msgList_->CloseImageViewer();
}

// Has to come before the first show to count for the initial load; later shows load nothing.
void MsgReadView::SetRoomMessage(const RoomInfo& room, quint64 msgIndex)
{
    room_ = room;
    msgIndex_ = msgIndex;
}

void MsgReadView::SetSearchKeyword(const QString& keyword)
{
    msgList_->SetSearchKeyword(keyword);
}

void MsgReadView::ApplyScrollStyle()
{
    ApplyScrollBarStyle(msgList_);
}

QString MsgReadView::GetRoomTitle() const
{
    return room_.name.isEmpty() ? RoomListDlg::MakeRoomTitle(room_.team, room_.name, room_.users) : room_.name;
}

QString MsgReadView::GetTeamName() const
{
    return TeamPool::GetInstance()->GetTeamName(room_.team);
}

void MsgReadView::showEvent(QShowEvent* event)
{
    if (firstShow_) {
        LoadAround();
        firstShow_ = false;
    }
    QWidget::showEvent(event);
}

bool MsgReadView::RequestMessages(int count, int mode, quint64 anchor, void* callback)
{
    get_messages_Arg arg;
    arg.room = room_.room;
    arg.count = count;
    arg.mode = mode;
    arg.anchor = anchor;
    arg.team = room_.team;
    return api_.get_messages(arg, this, callback);
}

void MsgReadView::LoadAround()
{
    if (room_.team == 0 || room_.room == 0 || msgIndex_ == 0)
        return;
    msgList_->SetTitle(RoomListDlg::MakeRoomTitle(room_.team, room_.name, room_.users));
    RequestMessages(FirstPageSize, 1, msgIndex_,
                    reinterpret_cast<void*>(&MsgReadView::_get_messages_finished_callback_init));
}

void MsgReadView::_get_messages_finished_callback_init(void* context, get_messages_Ret* ret)
{
    auto* view = static_cast<MsgReadView*>(context);
    if (ret->code != 0)
        return;
    if (ret->arg.mode == 1) {
        view->AddOlderMessages(ret->msgs);
        view->CacheThumbnails(ret->msgs);
        if (ret->msgs.size() == FirstPageSize)
            view->AddPastButton();
        // Anchored one below the message so that the newer half can begin with the message itself:
        // for message 500 the anchor is 499. It is sent from this reply so that the older rows are
        // in place and AddNewerMessages can compare days with the last of them.
        view->RequestMessages(FirstPageSize, 2, view->msgIndex_ - 1,
                              reinterpret_cast<void*>(&MsgReadView::_get_messages_finished_callback_init));
        return;
    }
    view->AddNewerMessages(ret->msgs);
    view->CacheThumbnails(ret->msgs);
    if (ret->msgs.size() == FirstPageSize)
        view->AddRecentButton();
    const QModelIndex hit = view->msgList_->GetModel()->FindMsgIndex(view->msgIndex_);
    if (hit.isValid())
        view->msgList_->scrollTo(hit, QAbstractItemView::PositionAtCenter);
}

void MsgReadView::RequestPage(int mode, const msg_info* anchor)
{
    // One page at a time: a second click while one is in flight would fetch the same page twice.
    if (!anchor || pagePending_)
        return;
    // Takes the result of the call, so a request that could not start leaves paging open.
    pagePending_ = RequestMessages(PageSize, mode, anchor->msg,
                                   reinterpret_cast<void*>(&MsgReadView::_get_messages_finished_callback));
}

void MsgReadView::OnPastButtonClicked()
{
    RequestPage(1, msgList_->GetModel()->GetFirstMsg());
}

void MsgReadView::OnRecentButtonClicked()
{
    RequestPage(2, msgList_->GetModel()->GetLastMsg());
}

void MsgReadView::_get_messages_finished_callback(void* context, get_messages_Ret* ret)
{
    auto* view = static_cast<MsgReadView*>(context);
    view->pagePending_ = false;
    if (ret->code != 0)
        return;
    const bool older = ret->arg.mode == 1;
    // An empty page means that this end of the history is reached, so its button goes for good.
    if (ret->msgs.isEmpty()) {
        if (older)
            view->RemovePastButton();
        else
            view->RemoveRecentButton();
        return;
    }
    view->CacheThumbnails(ret->msgs);
    if (older) {
        view->ApplyOlderPage(ret->msgs);
    } else {
        // New rows are appended at the end, so the button has to leave the last row first;
        // AddNewerMessages puts a new one below them when the page is full.
        view->RemoveRecentButton();
        view->AddNewerMessages(ret->msgs);
    }
}

void MsgReadView::ApplyOlderPage(const QVector<msg_info>& page)
{
    const bool hadRecent = !recentButton_.isNull();
    if (hadRecent)
        RemoveRecentButton();
    RemovePastButton();
    // The heading at the top is made again above the page, for the same day or for the day the
    // page ends on, so that every day keeps one heading.
    MsgListModel* model = msgList_->GetModel();
    if (const msg_info* top = model->FirstMsg(); top && top->type == RowDate && top->msg == 0)
        model->removeRow(0);
    AddOlderMessages(page);
    if (hadRecent)
        AddRecentButton();
}

// Appends when row is negative. Returns the number of the row after the new one, or -1 when the
// model gave no valid index, so that success is above zero even for row 0; callers test for that.
int MsgReadView::InsertRow(const msg_info& message, int row)
{
    MsgListModel* model = msgList_->GetModel();
    const QModelIndex index = model->AddMessage(row < 0 ? model->rowCount() : row, message);
    if (!index.isValid())
        return -1;
    msgList_->setBatchSize(std::max(1, model->rowCount()));
    return index.row() + 1;
}

int MsgReadView::InsertDateRow(const QString& text, int row)
{
    if (text.isEmpty())
        return -1;
    msg_info line;
    line.type = RowDate;
    line.content = text;
    return InsertRow(line, row);
}

MsgButton* MsgReadView::InsertButtonRow(const QString& text, bool bottomLineOnly, int row)
{
    if (text.isEmpty())
        return nullptr;
    msg_info paging;
    paging.type = RowWidget;
    paging.content = text;
    const int next = InsertRow(paging, row);
    if (next < 0)
        return nullptr;
    auto* button = new MsgButton(msgList_);
    button->SetIcon(QStringLiteral(":/Norvane/image/PrevIcon.png"));
    button->bottomLineOnly = bottomLineOnly;
    button->backgroundColor = QColor(246, 245, 239);
    button->textColor = QColor(101, 109, 122);
    button->setText(text);
    button->setMinimumHeight(30);
    button->setMaximumHeight(30);
    msgList_->setIndexWidget(msgList_->GetModel()->index(next - 1), button);
    return button;
}

void MsgReadView::AddPastButton()
{
    pastButton_ = InsertButtonRow(tr("MoreView past"), true, 0);
    if (pastButton_)
        connect(pastButton_, &QAbstractButton::clicked, this, &MsgReadView::OnPastButtonClicked);
}

void MsgReadView::AddRecentButton()
{
    recentButton_ = InsertButtonRow(tr("MoreView recent"), false, -1);
    if (recentButton_)
        connect(recentButton_, &QAbstractButton::clicked, this, &MsgReadView::OnRecentButtonClicked);
}

// Removes the row only when it is a widget row with this text and holds no widget other than
// button, so a call while no such button is in place leaves message rows alone.
void MsgReadView::RemoveButtonRow(int row, const QString& text, QPointer<MsgButton>& button,
                                  void (MsgReadView::*slot)())
{
    MsgListModel* model = msgList_->GetModel();
    const QModelIndex index = model->index(row);
    const msg_info* m = model->GetMsg(index);
    if (!m || m->type != RowWidget || m->content != text)
        return;
    QWidget* widget = msgList_->indexWidget(index);
    if (widget && widget != button.data())
        return;
    if (button)
        disconnect(button, &QAbstractButton::clicked, this, slot);
    // The view has to let go of the button while the index is still valid. It only schedules the
    // deletion; the delete below carries it out at once.
    msgList_->setIndexWidget(index, nullptr);
    model->removeRow(row);
    delete button.data();
    button = nullptr;
}

void MsgReadView::RemovePastButton()
{
    RemoveButtonRow(0, tr("MoreView past"), pastButton_, &MsgReadView::OnPastButtonClicked);
}

void MsgReadView::RemoveRecentButton()
{
    RemoveButtonRow(msgList_->GetModel()->rowCount() - 1, tr("MoreView recent"), recentButton_,
                    &MsgReadView::OnRecentButtonClicked);
}

// Expects the page newest first, since each message goes in at row 0, above the one before. A day
// gets its heading once a message of another day follows, when all its rows lie below; the last
// day of the page gets its heading after the loop.
void MsgReadView::AddOlderMessages(const QVector<msg_info>& page)
{
    if (page.isEmpty())
        return;
    MsgListModel* model = msgList_->GetModel();
    const msg_info* first = model->GetFirstMsg();
    QDate previous = first ? DateOf(*first) : QDate();
    int n = 0;
    for (const msg_info& m : page) {
        const QDate date = DateOf(m);
        if (previous.isValid() && !IsSameDay(previous, date) && InsertDateRow(DateText(previous), 0) > 0)
            ++n;
        previous = date;
        if (InsertRow(m, 0) > 0)
            ++n;
    }
    InsertDateRow(DateText(DateOf(page.last())), 0);
    if (page.size() < PageSize) {
        n += 1;
    } else {
        AddPastButton();
        n += 2;
    }
    // n counts the rows put in above the message that was first before, so it is now that
    // message's row, and scrolling there keeps the member's place. Two messages of different days,
    // the first on the same day as the old top, give message, heading, message, heading: n is 4.
    // In a list that was empty, n is past the end and nothing scrolls.
    const QModelIndex top = model->index(n);
    if (top.isValid())
        msgList_->scrollTo(top, QAbstractItemView::PositionAtTop);
}

// Expects the page oldest first, since rows are appended; a heading goes in just before the first
// message of a new day.
void MsgReadView::AddNewerMessages(const QVector<msg_info>& page)
{
    if (page.isEmpty())
        return;
    MsgListModel* model = msgList_->GetModel();
    const msg_info* last = model->GetLastMsg();
    const bool wasEmpty = !last;
    QDate previous = last ? DateOf(*last) : QDate();
    for (const msg_info& m : page) {
        const QDate date = DateOf(m);
        if (previous.isValid() && !IsSameDay(previous, date))
            InsertDateRow(DateText(date), -1);
        previous = date;
        InsertRow(m, -1);
    }
    // With no earlier message to compare with, the loop gives the first day no heading, so it is
    // put on top here.
    if (wasEmpty)
        InsertDateRow(DateText(DateOf(page.first())), 0);
    if (page.size() > PageSize - 1)
        AddRecentButton();
}

void MsgReadView::CacheThumbnails(const QVector<msg_info>& messages)
{
    PixPool* pool = PixPool::GetInstance();
    for (const msg_info& m : messages) {
        if (m.type != MsgFile)
            continue;
        const thumbnail_info& t = m.file.thumbnail;
        const QString url = PixPool::MakeThumbUrl(t.host, t.path, t.width, t.height, kChatThumbSize);
        if (url.isEmpty())
            continue;
        // Hands over only what the pool already holds, under the file id the list looks thumbnails
        // up by; a null picture is skipped.
        const QPixmap picture = pool->GetCachedPixmap(url, false);
        if (!picture.isNull())
            msgList_->CacheThumbnail(m.file.id, picture);
    }
}
