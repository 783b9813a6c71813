/*
 * Builds a chat room's side panel in code and paints its button strip and buttons through an event
 * filter. Room data is read through room_, which points at the chat window's own record, so no
 * copy has to be kept in step. SetMembers fills the list; when the list reports a scroll stop, the
 * photos of the rows in view are requested from PixPool. keepOpen_ ties event() to the two
 * handlers that may bring up another window: while it is set, losing activation does not close the
 * panel.
 */
#include "RoomMenuWidget.h"

#include "ChattingDlg.h"
#include "RoomListDlg.h"
#include "UserListWidget.h"
#include "UserListWidgetItem.h"
#include "common/session/RoomInfo.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/ScrollListWidget.h"
#include "settings/AlertSettingCache.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kLine(219, 219, 219);
const QColor kHover(218, 240, 255);
const QColor kStrip(240, 240, 240);
const QColor kAlertLabel(0, 168, 255);
constexpr int kSquare = 70;
constexpr int kIcon = 30;
constexpr int kInviteIcon = 40;

// The visible ranges waiting for their pictures, shared by every open panel; a nested scroll stop
// during the drain only appends.
struct PictureQueue
{
    // Persistent indexes follow their rows when others are inserted or removed before the range is
    // served, and turn invalid when their own row goes.
    QList<QPair<QPersistentModelIndex, QPersistentModelIndex>> ranges;
    bool draining = false;
};

PictureQueue& Pictures()
{
    static PictureQueue queue;
    return queue;
}

// Reads the cursor position itself, so a paint can settle the hover state without having seen a
// hover event. A 70 x 70 button at global (100, 200) counts x 100 to 169 and y 200 to 269 as
// inside.
bool IsHovered(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(QCursor::pos());
}

} // namespace

// room_ is bound before the body runs because BuildForm already reads the room type. BuildForm in
// turn has to come first in the body, since the filters and connections need its widgets. The room
// record is borrowed from the chat window and not freed here.
RoomMenuWidget::RoomMenuWidget(QWidget* parent, ChattingDlg* chatWindow)
    : QWidget(parent, Qt::FramelessWindowHint)
    , room_(&chatWindow->GetRoomInfo())
    , chatWindow_(chatWindow)
{
    BuildForm();
    const QString sprite = QStringLiteral(":/Norvane/image/btn_chat_room_menu.png");
    // The sprite holds 30-pixel icons in steps of 31, so one column lies unused between
    // neighbours: 0 to 29, 31 to 60, and so on. The invitation picture does the same with 40 and
    // 41.
    fileIcon_ = LoadPixmapRect(sprite, 0, 0, kIcon, kIcon);
    alertOnIcon_ = LoadPixmapRect(sprite, 31, 0, kIcon, kIcon);
    alertOffIcon_ = LoadPixmapRect(sprite, 62, 0, kIcon, kIcon);
    renameIcon_ = LoadPixmapRect(sprite, 93, 0, kIcon, kIcon);
    const QString invite = QStringLiteral(":/Norvane/image/btn_chat_invitation.png");
    inviteIcon_ = LoadPixmapRect(invite, 0, 0, kInviteIcon, kInviteIcon);
    inviteHoverIcon_ = LoadPixmapRect(invite, 41, 0, kInviteIcon, kInviteIcon);
    buttonWidget_->installEventFilter(this);
    for (QPushButton* button : {fileButton_, alertButton_, nameButton_, inviteButton_, newButton_, outButton_}) {
        button->installEventFilter(this);
        // Makes Qt send HoverEnter and HoverLeave to the button; eventFilter repaints on them.
        button->setAttribute(Qt::WA_Hover);
    }
    connect(fileButton_, &QPushButton::clicked, this, &RoomMenuWidget::OnFileViewButtonClicked);
    connect(alertButton_, &QPushButton::clicked, chatWindow_, &ChattingDlg::OnAlertOnOffButtonClicked);
    connect(nameButton_, &QPushButton::clicked, chatWindow_, &ChattingDlg::OnChangeNameButtonClicked);
    connect(inviteButton_, &QPushButton::clicked, this, &RoomMenuWidget::OnInviteButtonClicked);
    connect(newButton_, &QPushButton::clicked, this, &RoomMenuWidget::OnNewButtonClicked);
    connect(outButton_, &QPushButton::clicked, this, &RoomMenuWidget::OnOutButtonClicked);
    connect(userList_, &UserListWidget::sig_UserIconClicked, this, &RoomMenuWidget::OnUserIconClicked);
    connect(userList_, &ScrollListWidget::sig_scrollStop, this, &RoomMenuWidget::OnListScrollStop);
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);
    // Comes last because it works on the finished widget tree; BuildForm sets unscaled sizes.
    ScaleWidgetTreeByDpi(this);
}

void RoomMenuWidget::BuildForm()
{
    setObjectName(QStringLiteral("RoomMenuWidget"));
    setFixedSize(300, 384);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    buttonWidget_ = new QWidget(this);
    buttonWidget_->setObjectName(QStringLiteral("buttonWidget_"));
    buttonWidget_->setFixedHeight(kSquare);
    auto* row = new QHBoxLayout(buttonWidget_);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    const auto button = [this](QWidget* parent, const char* name, const QString& text) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    fileButton_ = button(buttonWidget_, "fileButton_", tr("File View"));
    alertButton_ = button(buttonWidget_, "alertButton_", QString());
    nameButton_ = button(buttonWidget_, "nameButton_", tr("Change Room Name"));
    for (QPushButton* b : {fileButton_, alertButton_, nameButton_}) {
        b->setFixedSize(kSquare, kSquare);
        row->addWidget(b);
    }
    row->addStretch();
    layout->addWidget(buttonWidget_);
    inviteButton_ = button(this, "inviteButton_", tr("UserAdd"));
    inviteButton_->setMinimumHeight(50);
    layout->addWidget(inviteButton_);
    // The members as the directory shows them: presence, department and status bubble.
    userList_ = new UserListWidget(this);
    userList_->setObjectName(QStringLiteral("userList_"));
    userList_->setFrameShape(QFrame::NoFrame);
    userList_->setMouseTracking(true);
    userList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list takes what the fixed parts leave. Before scaling that is 384 - 2 - 70 - 50 - 40 -
    // 40 = 182 pixels, or 222 while the new-conversation button is hidden.
    layout->addWidget(userList_);
    newButton_ = button(this, "newButton_", tr("New conversations with these members"));
    newButton_->setFixedHeight(40);
    layout->addWidget(newButton_);
    // The text is chosen once, at construction; a later change of roomtype does not alter it.
    outButton_ = button(this, "outButton_", room_->roomtype == 1 ? tr("Hide") : tr("Exit"));
    outButton_->setFixedHeight(40);
    outButton_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(outButton_);
}

// Constructing the item with the list as parent appends it and makes the list its owner, so the
// order of calls is the order of rows, and clear() in SetMembers deletes the items.
void RoomMenuWidget::AddMember(quint64 user)
{
    auto* item = new UserListWidgetItem(userList_);
    item->team = room_->team;
    item->user = user;
}

// The argument should hold the other members only: the signed-in user gets a row of their own
// first, and neither that user nor a duplicate is filtered out of it. The buttons that act on the
// room are disabled while the rows are replaced; the file button stays usable.
void RoomMenuWidget::SetMembers(const QVector<quint64>& members)
{
    const QList<QPushButton*> guarded{alertButton_, nameButton_, outButton_, newButton_, inviteButton_};
    for (QPushButton* b : guarded)
        b->setEnabled(false);
    userList_->clear();
    const TeamPool* pool = TeamPool::GetInstance();
    const quint64 me = SessionStore::GetInstance()->GetMyUserIndex();
    AddMember(me);
    QVector<QPair<QString, quint64>> named;
    for (quint64 user : members)
        named.append({pool->GetUserName(room_->team, user), user});
    // QString's operator< compares code units, not by locale, so "Zoe" sorts before "adam".
    // Members with equal names come in no fixed order.
    std::sort(named.begin(), named.end(),
              [](const QPair<QString, quint64>& a, const QPair<QString, quint64>& b) { return a.first < b.first; });
    for (const auto& member : qAsConst(named))
        AddMember(member.second);
    for (QPushButton* b : guarded)
        b->setEnabled(true);
    UpdateNewButton();
    userList_->viewport()->update();
    userList_->RestartScrollTimer();
}

void RoomMenuWidget::UpdateNewButton()
{
    // Evaluated only when SetMembers runs, so a change to the room record shows here after the
    // next rebuild.
    newButton_->setVisible(room_->team != 0 && room_->room != 0 && room_->state != 0 && room_->roomtype == 2 &&
                           room_->users.size() >= 2);
}

void RoomMenuWidget::OnFileViewButtonClicked()
{
    // The pointer is copied first so that nothing after close() touches a member of the panel.
    ChattingDlg* chat = chatWindow_;
    close();
    chat->OnFileViewAction(QString());
}

void RoomMenuWidget::OnInviteButtonClicked()
{
    ChattingDlg* chat = chatWindow_;
    close();
    chat->OnJoinRoomAction();
}

void RoomMenuWidget::OnNewButtonClicked()
{
    if (RoomListDlg* rooms = RoomListDlg::OfSession())
        rooms->CreateChatRoom(room_->team, room_->users, {}, QString());
}

void RoomMenuWidget::OnOutButtonClicked()
{
    if (!room_ || room_->room == 0)
        return;
    // The question box takes the activation; without this flag event() would close the panel
    // underneath it.
    keepOpen_ = true;
    // The chat window may close while the question runs, and take the panel with it.
    const QPointer<RoomMenuWidget> self(this);
    const QPointer<ChattingDlg> chat = chatWindow_;
    const int answer =
        MsgBox::QuestionWithTexts(this, tr("Confirm"), tr("Do you exit the chatting room?"), tr("yes"), tr("no"));
    if (!self)
        return;
    // Either answer closes the panel; only yes goes on to leave the room, and only if the chat
    // window still exists.
    keepOpen_ = false;
    close();
    if (answer == QMessageBox::Yes && chat)
        chat->OnExitRoomAction();
}

void RoomMenuWidget::OnUserIconClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    // Slots connected directly run inside the emit, so a profile window they open can take the
    // activation without closing the panel. The cast holds because AddMember puts nothing but
    // UserListWidgetItem in the list.
    keepOpen_ = true;
    emit sig_ShowProfile(static_cast<const UserListWidgetItem*>(item)->user);
    keepOpen_ = false;
}

void RoomMenuWidget::OnListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex)
{
    PictureQueue& queue = Pictures();
    queue.ranges.append({firstIndex, lastIndex});
    // A call made while an outer one is draining leaves its range to the outer loop, which keeps
    // the requests from nesting.
    if (queue.draining)
        return;
    queue.draining = true;
    while (!queue.ranges.isEmpty()) {
        const auto range = queue.ranges.takeFirst();
        if (!range.first.isValid())
            break;
        const QAbstractItemModel* model = range.first.model();
        // Both ends are included: rows 3 and 9 give seven requests. Without a valid last index the
        // range runs to the end, so 12 rows stop at row 11.
        const int last = range.second.isValid() ? range.second.row() : model->rowCount() - 1;
        for (int row = range.first.row(); row <= last; ++row) {
            // The size 150 has to match kThumbnailSize in UserListItemDelegate.cpp, which looks
            // the picture up by a key containing it.
            if (const auto* member = static_cast<const UserListWidgetItem*>(userList_->item(row)))
                PixPool::GetInstance()->RequestProfileThumb(&api_, member->team, member->user, 150,
                                                            userList_->viewport());
        }
    }
    queue.ranges.clear();
    queue.draining = false;
}

bool RoomMenuWidget::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && !keepOpen_)
        close();
    return QWidget::event(event);
}

// Returning true for a paint event keeps the widget's own painting from running, so what is drawn
// here is the whole look of the strip and the buttons.
bool RoomMenuWidget::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QPushButton*>(watched);
    if (event->type() == QEvent::Paint) {
        QPainter p(static_cast<QWidget*>(watched));
        if (watched == buttonWidget_) {
            p.fillRect(buttonWidget_->rect(), kStrip);
            p.setPen(kLine);
            p.drawLine(buttonWidget_->rect().bottomLeft(), buttonWidget_->rect().bottomRight());
            return true;
        }
        if (button) {
            // Qt allows one active painter per widget, and PaintButton opens its own.
            p.end();
            PaintButton(button);
            return true;
        }
    }
    if (button && (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave))
        button->update();
    return QWidget::eventFilter(watched, event);
}

void RoomMenuWidget::PaintButton(QPushButton* button)
{
    QPainter p(button);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect r = button->rect();
    // A disabled button shows no highlight, even under the cursor.
    const bool hover = IsHovered(button) && button->isEnabled();
    const bool square = button == fileButton_ || button == alertButton_ || button == nameButton_;
    p.fillRect(r, hover ? kHover : square ? kStrip : QColor(Qt::white));
    p.setPen(kLine);
    if (square) {
        // The alert state is read from the cache at each paint, so a repaint of the button is
        // enough to show a change.
        const bool alertOn = AlertSettingCache::GetInstance()->IsRoomAlertOn(room_->room);
        const QPixmap& icon = button == fileButton_   ? fileIcon_
                              : button == nameButton_ ? renameIcon_
                              : alertOn               ? alertOnIcon_
                                                      : alertOffIcon_;
        // On a 70-pixel button the icon starts at x = 20 and covers y 10 to 39, and the label
        // begins at y = 44.
        const QRect iconRect((r.width() - kIcon) / 2, 10, kIcon, kIcon);
        p.drawPixmap(iconRect, icon);
        const QRect label(QPoint(r.left(), iconRect.bottom() + 5), r.bottomRight());
        const bool alert = button == alertButton_;
        DrawTextInRect(&p, label, Qt::AlignHCenter | Qt::AlignTop,
                       alert ? (alertOn ? QStringLiteral("ON") : QStringLiteral("OFF")) : button->text(), 9, false,
                       alert ? kAlertLabel : QColor(Qt::black), true, false, 0);
        p.setPen(kLine);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        return;
    }
    if (button == inviteButton_) {
        const QRect iconRect(10, (r.height() - kInviteIcon) / 2, kInviteIcon, kInviteIcon);
        p.drawPixmap(iconRect, hover ? inviteHoverIcon_ : inviteIcon_);
        // The icon covers x 10 to 49, so the text starts at 64.
        const QRect label(QPoint(iconRect.right() + 15, r.top()), r.bottomRight());
        DrawTextInRect(&p, label, Qt::AlignLeft | Qt::AlignVCenter, button->text(), 9, true, Qt::black, true, false, 0);
        p.setPen(kLine);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        return;
    }
    p.drawLine(r.topLeft(), r.topRight());
    DrawTextInRect(&p, r, Qt::AlignCenter, button->text(), 9, false,
                   button->isEnabled() ? QColor(Qt::black) : QColor(173, 173, 173), true, false, 0);
}

void RoomMenuWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(kLine);
    // A one-pixel pen draws drawRect's right and bottom edges one pixel beyond the rectangle,
    // hence the -1. The layout's margin of 1 keeps the children off this frame.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
