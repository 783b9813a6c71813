#include "FeedGroupUserDlg.h"

#include "FeedGroupMembers.h"
#include "FeedGroupUserList.h"
#include "FeedGroupUserListItem.h"
#include "FeedGroupUserListItemDelegate.h"
#include "feed/FeedNavigator.h"

#include "api/ApiCallbackCast.h"
#include "common/foundation/IdList.h"
#include "common/foundation/Log.h"
#include "common/foundation/ReentryGuard.h"
#include "common/session/SessionStore.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"
#include "directory/JoinOtherDlg.h"

#include <QLineEdit>
#include <QPainter>

namespace {

constexpr int kAborted = 6;
constexpr int kPickerDone = 1024;
constexpr int kAdministrator = 2;
constexpr int kMember = 1;

} // namespace

FeedGroupUserDlg::FeedGroupUserDlg(QWidget* parent)
    : QDialog(parent)
{
    BuildForm();
    thumbs_ =
        std::make_unique<ProfileThumbQueue>(userList_, &api_, ProfileThumbQueue::MemberOf<FeedGroupUserListItem>());
    connect(inviteButton_, &QSkinButton::clicked, this, &FeedGroupUserDlg::OnInviteButtonClicked);
    connect(inputEdit_, &QLineEdit::returnPressed, this, &FeedGroupUserDlg::OnFindButtonClicked);
    connect(userList_, &FeedGroupUserList::sig_UserIconClicked, this, &FeedGroupUserDlg::OnUserIconClicked);
    connect(userList_, &FeedGroupUserList::sig_scrollStop, this, &FeedGroupUserDlg::OnListScrollStop);
    labelWidget_->installEventFilter(this);
    findWidget_->installEventFilter(this);
    inputEdit_->installEventFilter(this);
}

void FeedGroupUserDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!firstShow_)
        return;
    firstShow_ = false;
    LoadMembers();
}

void FeedGroupUserDlg::LoadMembers()
{
    userList_->Delegate()->searchText.clear();
    get_feedgroup_users_Arg arg;
    arg.feedgroup = detail_.info.feedgroup;
    if (!api_.get_feedgroup_users(arg, this, Callback(&_get_feedgroup_users_finished_callback)))
        WriteLog(1, QStringLiteral("FeedGroupUserDlg::LoadMembers"), "request not sent");
}

void FeedGroupUserDlg::_get_feedgroup_users_finished_callback(void* context, get_feedgroup_users_Ret* ret)
{
    static_cast<FeedGroupUserDlg*>(context)->OnMembersLoaded(*ret);
}

void FeedGroupUserDlg::OnMembersLoaded(const get_feedgroup_users_Ret& ret)
{
    if (ret.code != 0) {
        WriteLog(1, QStringLiteral("FeedGroupUserDlg::OnMembersLoaded"), "code %d", ret.code);
        return;
    }
    FillMemberList(ret.users);
    detail_.usercount = ret.users.size();
    labelWidget_->update();
    userList_->scrollToTop();
    userList_->RestartScrollTimer();
}

// The signed-in member's row comes first. A row keeps the member's own index even when the team pool
// does not hold the member: its picture and profile are then nobody else's.
void FeedGroupUserDlg::FillMemberList(const QVector<feedgroup_user_info>& members)
{
    userList_->clear();
    if (members.isEmpty())
        return;
    QVector<feedgroup_user_info> named = members;
    FillMemberNames(named, detail_.info.team);
    const quint64 me = SessionStore::GetInstance()->GetMyUserIndex();
    int own = -1;
    for (int i = 0; i < named.size() && own < 0; ++i) {
        if (named[i].user == me)
            own = i;
    }
    auto add = [this](const feedgroup_user_info& member, int kind) {
        auto* row = new FeedGroupUserListItem;
        row->kind = kind;
        row->name = member.spare1;
        row->department = member.spare2;
        row->user = member.user;
        row->team = detail_.info.team;
        row->setText(member.spare1);
        userList_->addItem(row);
    };
    if (own >= 0)
        add(named[own], named[own].membertype == kAdministrator ? FeedGroupUserListItem::SelfAdmin
                                                                : FeedGroupUserListItem::SelfMember);
    for (int i = 0; i < named.size(); ++i) {
        if (i == own)
            continue;
        const int type = named[i].membertype;
        add(named[i], type == kMember          ? FeedGroupUserListItem::OtherMember
                      : type == kAdministrator ? FeedGroupUserListItem::OtherAdmin
                                               : FeedGroupUserListItem::NoPicture);
    }
}

void FeedGroupUserDlg::OnFindButtonClicked()
{
    FilterMembers(inputEdit_->text().trimmed());
}

void FeedGroupUserDlg::FilterMembers(const QString& text)
{
    userList_->Delegate()->searchText = text;
    FilterRowsByName<FeedGroupUserListItem>(userList_, text);
}

void FeedGroupUserDlg::OnListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex)
{
    thumbs_->Request(firstIndex, lastIndex);
}

void FeedGroupUserDlg::OnUserIconClicked(QModelIndex index)
{
    const FeedGroupUserListItem* row = index.isValid() ? userList_->Row(index.row()) : nullptr;
    if (!row || !HoldsMember(row->team, row->user))
        return;
    if (FeedNavigator* navigator = FeedNavigator::OfSession())
        navigator->ShowProfileDlg(row->team, row->user, nullptr);
    done(0);
}

// One picker at a time. The picker is a child of this window: when the window goes while the picker
// runs, so does the picker, and nothing here is touched after exec().
void FeedGroupUserDlg::OnInviteButtonClicked()
{
    if (!TryEnter(pickerOpen_))
        return;
    ReentryGuard guard(this, &pickerOpen_);
    QPointer<JoinOtherDlg> picker = new JoinOtherDlg(detail_.info.team, this);
    picker->setWindowTitle(tr("Group Member Invite"));
    picker->setWindowModality(Qt::WindowModal);
    picker->setModal(true);
    picker->SetEmitJoinUsers(true);
    connect(picker, &JoinOtherDlg::sig_JoinUsers, this, &FeedGroupUserDlg::OnJoinUsers);
    picker->exec();
    delete picker.data();
}

void FeedGroupUserDlg::OnJoinUsers(QVector<quint64>& joinList, QWidget* widget)
{
    if (joinList.isEmpty()) {
        MsgBox::Information(widget, tr("Notice"), tr("There is no selected user. Please try again."));
        return;
    }
    post_feedgroup_join_Arg arg;
    arg.feedgroup = detail_.info.feedgroup;
    arg.users = joinList;
    joinPicker_ = qobject_cast<JoinOtherDlg*>(widget);
    SendJoin(arg, true);
}

// The request's serial travels in its record (never sent), so its reply knows whether the picker
// it came from is still the one waiting.
void FeedGroupUserDlg::SendJoin(post_feedgroup_join_Arg arg, bool disablePicker)
{
    arg.spare = ++joinSerial_;
    if (disablePicker && joinPicker_)
        joinPicker_->setEnabled(false);
    if (!api_.post_feedgroup_join(arg, this, Callback(&_post_feedgroup_join_finished_callback))) {
        WriteLog(1, QStringLiteral("FeedGroupUserDlg::SendJoin"), "request not sent");
        if (joinPicker_)
            joinPicker_->setEnabled(true);
    }
}

void FeedGroupUserDlg::_post_feedgroup_join_finished_callback(void* context, post_feedgroup_join_Ret* ret)
{
    static_cast<FeedGroupUserDlg*>(context)->OnJoinFinished(*ret);
}

void FeedGroupUserDlg::OnJoinFinished(const post_feedgroup_join_Ret& ret)
{
    if (ret.code == kAborted)
        return;
    JoinOtherDlg* picker = ret.arg.spare == joinSerial_ ? joinPicker_.data() : nullptr;
    if (picker)
        picker->setEnabled(true);
    QWidget* over = picker ? static_cast<QWidget*>(picker) : this;
    if (ret.code == 0) {
        if (picker)
            emit picker->sig_Done(kPickerDone);
        LoadMembers();
        emit sig_MembersJoined();
        return;
    }
    WriteLog(1, QStringLiteral("FeedGroupUserDlg::OnJoinFinished"), "code %d", ret.code);
    if (ret.code == 413) {
        MsgBox::Information(over, tr("Error"), tr("Too many users in group."));
        return;
    }
    if (ret.code != 403) {
        MsgBox::Information(over, tr("Error"), tr("Unknown error has occurred."));
        return;
    }
    post_feedgroup_join_Arg again = ret.arg;
    RemoveMatchingIds(again.users, ret.invalid_users);
    if (again.users.isEmpty()) {
        MsgBox::Information(this, tr("Notice"), tr("This user can not be invited."));
        return;
    }
    // A refusal that names none of the invitees leaves nobody to take out: the same request would
    // only be refused again.
    if (again.users.size() == ret.arg.users.size()) {
        MsgBox::Information(over, tr("Error"), tr("Unknown error has occurred."));
        return;
    }
    QPointer<FeedGroupUserDlg> self(this);
    const int answer = MsgBox::QuestionWithTexts(
        this, tr("Notice"), tr("Someone can not be invited. Are you sure you want to proceed except this user?"),
        tr("yes"), tr("no"));
    if (self && answer == QMessageBox::Yes)
        SendJoin(again, false);
}
