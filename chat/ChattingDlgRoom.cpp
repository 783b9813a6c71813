/*
 * Handles what a member does with the room as a whole: inviting others, leaving, renaming,
 * switching alerts, searching, and opening its menu and files. Requests go out through api_ with
 * the window as context, and each static callback gives up first if the window is closing.
 * Confirmed changes go to the session's RoomListDlg, where there is one, as well as to roomInfo_
 * and the widgets drawn from it. Dialogs run nested event loops in which the window can be
 * deleted, so code that goes on after one checks a guarded pointer before touching the window.
 */
#include "ChattingDlg.h"

#include "MsgListView.h"
#include "RoomListDlg.h"
#include "RoomMaxUserCount.h"
#include "RoomMenuWidget.h"
#include "RoomNameChangeDlg.h"
#include "common/foundation/IdList.h"
#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/MemberPickerDlg.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"
#include "settings/AlertSettingCache.h"

#include <QAction>
#include <QMessageBox>

namespace {

// A null context, or one that is not a widget, gives the fallback, because qobject_cast returns
// null for both.
QWidget* BoxParent(QObject* context, QWidget* fallback)
{
    auto* widget = qobject_cast<QWidget*>(context);
    return widget ? widget : fallback;
}

} // namespace

// Only the exit action is kept in a member; the other two live on as children of the window.
void ChattingDlg::CreateActions()
{
    auto* searchAction = new QAction(tr("SearchRoomMessage"), this);
    exitAction_ = new QAction(tr("ExitChattingRoom"), this);
    auto* joinAction = new QAction(tr("JoinChattingRoom"), this);
    connect(searchAction, &QAction::triggered, this, &ChattingDlg::OnRoomSearchAction);
    connect(exitAction_, &QAction::triggered, this, &ChattingDlg::OnExitRoomAction);
    connect(joinAction, &QAction::triggered, this, &ChattingDlg::OnJoinRoomAction);
}

// Runs the picker modally. A choice made in it arrives through OnJoinUsers while exec is still
// running, so the invitation and its reply are handled with the picker on screen.
void ChattingDlg::OnJoinRoomAction()
{
    if (pickerOpen_)
        return;
    ShellServices* shell = ShellServices::GetInstance();
    QPointer<MemberPickerDlg> picker = shell ? shell->CreateMemberPicker(team_, this) : nullptr;
    if (!picker)
        return;
    // Set before exec and cleared after it, so that a second trigger during the nested loop does
    // not open another picker.
    pickerOpen_ = true;
    picker->setWindowTitle(tr("Select JoinPeoples"));
    picker->setWindowModality(Qt::WindowModal);
    picker->setModal(true);
    picker->SetEmitJoinUsers(true);
    connect(picker, &MemberPickerDlg::sig_JoinUsers, this, &ChattingDlg::OnJoinUsers);
    const QPointer<ChattingDlg> window(this);
    picker->exec();
    // The guarded pointer is null if the picker already went away with its parent, and deleting
    // null does nothing.
    delete picker.data();
    if (!window)
        return;
    pickerOpen_ = false;
    ResumeAfterDialog(window);
}

// An empty choice only brings up a notice, placed over the picker. Otherwise the picker goes along
// as context, which lets InviteUsers disable it during the request.
void ChattingDlg::OnJoinUsers(QVector<quint64>& joinList, QWidget* widget)
{
    if (joinList.isEmpty()) {
        MsgBox::Information(BoxParent(widget, this), tr("Notice"), tr("There is no selected user. Please try again."),
                            QMessageBox::Ok);
        return;
    }
    InviteUsers(joinList, widget);
}

// Dropped users have no picker, so the window itself is the context.
void ChattingDlg::OnDropUser(QVector<quint64>& users)
{
    if (!users.isEmpty())
        InviteUsers(users, this);
}

// True means that a room with these members was found and shown, and the caller must then send no
// invitation. The two lists are simply joined, so they should not overlap.
bool ChattingDlg::OpenExistingRoom(const QVector<quint64>& users, const QVector<quint64>& invitees)
{
    RoomListDlg* rooms = RoomListDlg::OfSession();
    if (!rooms)
        return false;
    const RoomInfo* existing = rooms->GetRoomInfo(rooms->FindRoomByMembers(team_, users + invitees));
    if (!existing)
        return false;
    rooms->ShowChattingDlg(existing, false, {}, QString());
    return true;
}

// Checks the limit, reduces the selection to real newcomers, prefers a room that already has these
// members, and only then sends the join. The limit counts this member too: 3 others in the room
// and 2 selected make 3 + 2 + 1 = 6.
void ChattingDlg::InviteUsers(QVector<quint64> selected, QObject* context)
{
    if (selected.isEmpty())
        return;
    // The whole selection counts, before those already in the room are left out.
    if (RoomMaxUserCount < roomInfo_.users.size() + selected.size() + 1) {
        MsgBox::Information(BoxParent(context, this), tr("Notify"),
                            tr("You can not invite more than %0 people.").arg(RoomMaxUserCount), QMessageBox::Ok);
        return;
    }
    const quint64 me = SessionStore::GetInstance()->GetMyUserIndex();
    // Leaves out this member, those already in the room and repeats: with 7 in the room, a
    // selection of 5, 5, 7 becomes just 5.
    QVector<quint64> invitees;
    for (quint64 user : qAsConst(selected))
        if (user != me && !roomInfo_.users.contains(user) && !invitees.contains(user))
            invitees.append(user);
    if (invitees.isEmpty() || OpenExistingRoom(roomInfo_.users, invitees))
        return;
    // Disabled until the reply so the same choice cannot be sent twice. The callback enables it
    // again, or the last lines here do if the call does not start.
    auto* picker = qobject_cast<MemberPickerDlg*>(context);
    if (picker)
        picker->setEnabled(false);
    joinContext_ = qobject_cast<QWidget*>(context);
    post_room_join_Arg arg;
    arg.room = roomInfo_.room;
    arg.users = invitees;
    // The reply hands arg back, so the callback works with the team and members as they were when
    // the request was made.
    arg.spare1 = team_;
    arg.spare2 = roomInfo_.users;
    if (!api_.post_room_join(arg, this, reinterpret_cast<void*>(&ChattingDlg::_post_room_join_finished_callback)) &&
        picker)
        picker->setEnabled(true);
}

// Sends a reduced invitation again after a refusal. The spare fields are kept as they were, so the
// callback can treat its reply like the first one.
void ChattingDlg::SendJoin(post_room_join_Arg& arg)
{
    api_.post_room_join(arg, this, reinterpret_cast<void*>(&ChattingDlg::_post_room_join_finished_callback));
}

// Ends in one of three ways on success: another room is opened, this room is read again from the
// service, or the invitees are simply added here. A 403 can lead to a second request, whose reply
// comes back to this same callback.
void ChattingDlg::_post_room_join_finished_callback(void* context, post_room_join_Ret* ret)
{
    auto* self = static_cast<ChattingDlg*>(context);
    if (self->closing_)
        return;
    // The picker may have been closed while the call ran: the guarded pointer is then null.
    QWidget* asker = self->joinContext_.data();
    auto* picker = qobject_cast<MemberPickerDlg*>(asker);
    if (picker)
        picker->setEnabled(true);
    // Boxes go over the picker while it exists, otherwise over the window.
    QWidget* boxParent = asker ? asker : self;
    const QPointer<ChattingDlg> window(self);
    if (ret->code == 413) {
        MsgBox::Information(boxParent, tr("Error"), tr("Too many users in room."), QMessageBox::Ok);
        return;
    }
    if (ret->code == 403) {
        // Worked on as a copy, because the refused users are taken out: 4, 5, 6 with 5 refused
        // leaves 4 and 6 for the second try.
        post_room_join_Arg arg = ret->arg;
        RemoveMatchingIds(arg.users, ret->invalid_users);
        if (arg.users.isEmpty()) {
            MsgBox::Information(self, tr("Notice"), tr("This user can not be invited."), QMessageBox::Ok);
            return;
        }
        const int answer = MsgBox::QuestionWithTexts(
            self, tr("Notice"), tr("Someone can not be invited. Are you sure you want to proceed except this user?"),
            tr("yes"), tr("no"));
        // The window check has to come first, since self may be gone once the question closes.
        if (!ResumeAfterDialog(window) || answer != QMessageBox::Yes)
            return;
        // The smaller group may match a room that exists already, so the lookup is repeated before
        // sending.
        if (!self->OpenExistingRoom(arg.spare2, arg.users))
            self->SendJoin(arg);
        return;
    }
    if (ret->code != 0) {
        MsgBox::Information(boxParent, tr("Error"), tr("Unknown error has occurred."), QMessageBox::Ok);
        return;
    }
    // Sent on success only; after an error the picker is merely enabled again.
    if (picker)
        emit picker->sig_Done(QMessageBox::Ok);
    RoomListDlg* rooms = RoomListDlg::OfSession();
    if (ret->room != ret->arg.room) {
        // The service made a new room, as it does for a one-to-one room. Until an event lists it, it
        // opens from what the reply says: asking the room list for these members would create
        // another room beside it.
        if (!rooms)
            return;
        // An event has already listed the new room, so it can be opened by its number.
        if (rooms->GetRoomInfo(ret->room)) {
            rooms->OpenChatRoom(ret->arg.spare1, ret->room, QString(), {}, ret->arg.spare2 + ret->arg.users);
            return;
        }
        RoomInfo made;
        made.team = ret->arg.spare1;
        made.room = ret->room;
        made.roomtype = 2;
        // The earlier members plus the invitees: a room with 7 that invites 8 and 9 becomes 7, 8,
        // 9.
        made.users = ret->arg.spare2 + ret->arg.users;
        rooms->ShowChattingDlg(&made, false, {}, QString());
        return;
    }
    // For a listed room the service is asked for the current name and members, which may hold more
    // changes than this invitation. Without a list entry, the invitees are appended to what the
    // window knows.
    if (rooms && rooms->GetRoomInfo(ret->arg.room)) {
        get_room_Arg arg;
        arg.room = ret->arg.room;
        self->api_.get_room(arg, self, reinterpret_cast<void*>(&ChattingDlg::_get_room_finished_callback_join));
        return;
    }
    RoomInfo room = self->roomInfo_;
    room.users += ret->arg.users;
    self->ApplyJoinedMembers(room.users);
}

// Takes the complete new member list, not just the additions, and brings the title, an open menu
// and the messages up to date with it.
void ChattingDlg::ApplyJoinedMembers(const QVector<quint64>& users)
{
    RoomInfo room;
    room.team = team_;
    room.room = roomInfo_.room;
    room.name = roomInfo_.name;
    room.users = users;
    // Only name and members are filled in for a change; the mask says so, as the other fields hold
    // nothing current.
    room.updateMask = UpdateName | UpdateMembers;
    UpdateRoomInfo(room);
    titleWidget_->update();
    if (roomMenu_ && roomInfo_.state == 1)
        roomMenu_->SetMembers(roomInfo_.users);
    RequestNewerMessages();
}

void ChattingDlg::_get_room_finished_callback_join(void* context, get_room_Ret* ret)
{
    auto* self = static_cast<ChattingDlg*>(context);
    if (self->closing_ || ret->code != 0)
        return;
    RoomInfo room;
    room.team = self->team_;
    room.room = self->roomInfo_.room;
    room.name = ret->room.name;
    room.users = ret->room.users;
    room.updateMask = UpdateName | UpdateMembers;
    if (RoomListDlg* rooms = RoomListDlg::OfSession()) {
        // The list gets its own copy, so nothing it does to the entry reaches the values used
        // below.
        RoomInfo listed = room;
        rooms->UpdateRoomInfo(listed);
    }
    // Has to precede ApplyJoinedMembers, which takes the name from roomInfo_.
    self->roomInfo_.name = room.name;
    self->ApplyJoinedMembers(room.users);
}

// Asks for the opposite of the cached setting, 1 for on and 0 for off. The cache itself changes
// only when the service has confirmed.
void ChattingDlg::OnAlertOnOffButtonClicked()
{
    put_room_Arg arg;
    arg.room = roomInfo_.room;
    arg.alert = AlertSettingCache::GetInstance()->IsRoomAlertOn(roomInfo_.room) ? 0 : 1;
    api_.put_room(arg, this, reinterpret_cast<void*>(&ChattingDlg::_put_room_finished_callback));
}

void ChattingDlg::_put_room_finished_callback(void* context, put_room_Ret* ret)
{
    auto* self = static_cast<ChattingDlg*>(context);
    if (self->closing_ || ret->code != 0)
        return;
    // Uses the room and value that were sent, which come back in ret->arg.
    AlertSettingCache::GetInstance()->SetRoomAlert(ret->arg.room, ret->arg.alert == 1);
    if (RoomListDlg* rooms = RoomListDlg::OfSession())
        rooms->UpdateUnreadCount(ret->arg.room);
    self->RepaintRoomMenu();
}

void ChattingDlg::OnExitRoomAction()
{
    delete_room_Arg arg;
    arg.room = roomInfo_.room;
    arg.name = RoomListDlg::MakeRoomTitle(team_, roomInfo_.name, roomInfo_.users);
    api_.delete_room(arg, this, reinterpret_cast<void*>(&ChattingDlg::_delete_room_finished_callback));
}

// Tells the member first, then refreshes a listed room from the service before switching the
// window to the left state. A room the list does not hold is switched directly.
void ChattingDlg::_delete_room_finished_callback(void* context, delete_room_Ret* ret)
{
    auto* self = static_cast<ChattingDlg*>(context);
    if (self->closing_ || ret->code != 0)
        return;
    const QPointer<ChattingDlg> window(self);
    MsgBox::Information(self, tr("Noti"), tr("change to the exit room and conversations are not deleted."),
                        QMessageBox::Ok);
    if (!ResumeAfterDialog(window))
        return;
    RoomListDlg* rooms = RoomListDlg::OfSession();
    if (rooms && rooms->GetRoomInfo(ret->arg.room)) {
        get_room_Arg arg;
        arg.room = ret->arg.room;
        self->api_.get_room(arg, self, reinterpret_cast<void*>(&ChattingDlg::_get_room_finished_callback));
        return;
    }
    self->EnterLeftState();
}

void ChattingDlg::_get_room_finished_callback(void* context, get_room_Ret* ret)
{
    auto* self = static_cast<ChattingDlg*>(context);
    if (self->closing_ || ret->code != 0)
        return;
    if (RoomListDlg* rooms = RoomListDlg::OfSession()) {
        RoomInfo room(ret->room);
        // Name and state are the only fields the list is told to take over.
        room.updateMask = UpdateName | UpdateState;
        rooms->UpdateRoomInfo(room);
        rooms->UpdateUnreadCount(ret->arg.room);
    }
    self->EnterLeftState();
}

// State 0 is what makes the title bar show the room as left and PostTextMessage refuse to send, so
// it is set before anything is redrawn or closed.
void ChattingDlg::EnterLeftState()
{
    roomInfo_.state = 0;
    SetEnable(false);
    if (roomMenu_)
        roomMenu_->close();
    titleWidget_->update();
    close();
    const UserConfig* account = GetUserConfig();
    // Hands the list the account's choice on showing left rooms; without an account it counts as
    // off.
    if (RoomListDlg* rooms = RoomListDlg::OfSession())
        rooms->SetShowExitRoom(account && account->GetShowExitRoom());
}

// Works as a toggle: a click while the menu is open closes it.
void ChattingDlg::OnMenuButtonClicked()
{
    inputText_->HideTagPopup();
    if (roomMenu_) {
        roomMenu_->close();
        roomMenu_ = nullptr;
        return;
    }
    roomMenu_ = new RoomMenuWidget(nullptr, this);
    roomMenu_->setAttribute(Qt::WA_DeleteOnClose);
    roomMenu_->SetMembers(roomInfo_.users);
    connect(roomMenu_, &RoomMenuWidget::sig_ShowProfile, this, &ChattingDlg::OnShowProfile);
    // Equal minimum and maximum fix the height: a window 700 high gives a menu of 600 when the
    // scaled margin is 100.
    const int height = this->height() - ScaleByDpi(100);
    roomMenu_->setMinimumHeight(height);
    roomMenu_->setMaximumHeight(height);
    const QPoint buttonTop = optionButton_->mapToGlobal(QPoint(0, 0));
    // Lines up the right edges, one pixel over: a button at 500, 30 wide, and a menu 200 wide give
    // 331, so the menu ends at 530 and the button at 529. Vertically the menu starts on the
    // button's last row.
    roomMenu_->move(buttonTop.x() + optionButton_->width() - roomMenu_->width() + 1,
                    buttonTop.y() + optionButton_->height() - 1);
    roomMenu_->show();
}

// The menu is a window of its own, placed in screen coordinates, so updating this window does not
// repaint it.
void ChattingDlg::RepaintRoomMenu()
{
    update();
    if (roomMenu_)
        roomMenu_->update();
}

void ChattingDlg::OnChangeNameButtonClicked()
{
    // On the heap: it goes with the window should the window be deleted while it runs.
    const QPointer<ChattingDlg> window(this);
    QPointer<RoomNameChangeDlg> dialog = new RoomNameChangeDlg(this);
    // The dialog is given roomInfo_ itself, and after an Ok the title and the list both take the
    // name from there.
    dialog->SetRoomInfo(&roomInfo_);
    dialog->setWindowTitle(tr("Room name change"));
    const int result = dialog->exec();
    delete dialog.data();
    if (!ResumeAfterDialog(window) || result != QMessageBox::Ok)
        return;
    UpdateTitle();
    titleWidget_->update();
    if (RoomListDlg* rooms = RoomListDlg::OfSession()) {
        RoomInfo room = roomInfo_;
        room.updateMask = UpdateName;
        rooms->UpdateRoomInfo(room);
        rooms->UpdateUnreadCount(roomInfo_.room);
    }
}

void ChattingDlg::OnFileViewButtonClicked()
{
    OnFileViewAction(QString());
}

void ChattingDlg::OnFileViewAction(QString fileId)
{
    Q_UNUSED(fileId) // the room's files are shown from the top whatever row asked
    ShellServices* shell = ShellServices::GetInstance();
    if (!shell)
        return;
    shell->ShowStorageFileView(team_, 0, roomInfo_.room, QString());
    shell->SendAnalyticsEvent(QStringLiteral("03_Conversations"), QStringLiteral("0301_Storage"),
                              QStringLiteral("030101_SharedFiles"), {});
}

void ChattingDlg::OnRoomSearchAction()
{
    inputText_->HideTagPopup();
    // Keeps one search window per room window; the earlier one is closed before a new one is made.
    if (roomSearch_)
        roomSearch_->close();
    ShellServices* shell = ShellServices::GetInstance();
    roomSearch_ = shell ? shell->CreateRoomSearchWidget(&roomInfo_) : nullptr;
    if (!roomSearch_)
        return;
    roomSearch_->setAttribute(Qt::WA_DeleteOnClose);
    roomSearch_->show();
}

void ChattingDlg::OnShowProfile(qulonglong user)
{
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->ShowProfileDlg(team_, user, this);
}
