/*
 * Keeps two lists in step: the members with their tick boxes and the chosen administrators, of
 * which the second is what Apply sends. The first show loads the members and fills both lists;
 * after that, a tick or a removal in one list is carried over to the other, matched by user
 * number. Apply sends the whole chosen set, and success refreshes the group if the member's own
 * role changed, then closes the window. Message boxes run an event loop in which rows or the page
 * itself may go, so code that continues after one checks the page and looks rows up again.
 */
#include "FGConfigSelectManagerPage.h"

#include "FGUserSearchRetList.h"
#include "FGUserSearchRetListItem.h"
#include "FeedGroupDetail.h"
#include "FeedGroupMembers.h"
#include "feed/FeedNavigator.h"

#include "api/ApiCallbackCast.h"
#include "common/foundation/Log.h"
#include "common/session/SessionStore.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"
#include "directory/JoinList.h"

#include <QLineEdit>
#include <QPointer>
#include <QSet>

namespace {

// The result code after which an Apply ends quietly, with neither a message nor a log entry.
constexpr int kAborted = 6;
// The membertype of an administrator in the loaded member list.
constexpr int kAdministrator = 2;

quint64 Me()
{
    return SessionStore::GetInstance()->GetMyUserIndex();
}

} // namespace

FGConfigSelectManagerPage::FGConfigSelectManagerPage(const FeedGroupDetail* detail, QWidget* parent)
    : FGConfigPage(detail, parent)
{
    BuildForm();
    // Needs retList_, so it can only be made after BuildForm(). It also holds a pointer to api_;
    // being declared last in the class, it is destroyed before api_.
    thumbs_ =
        std::make_unique<ProfileThumbQueue>(retList_, &api_, ProfileThumbQueue::MemberOf<FGUserSearchRetListItem>());
    // The cast gives the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget* painted : {w1_, w3_, inputWidget_, static_cast<QWidget*>(inputEdit_), adminCountWidget_})
        painted->installEventFilter(this);
    connect(inputEdit_, &QLineEdit::returnPressed, this, &FGConfigSelectManagerPage::OnSearchEditReturnPressed);
    connect(retList_, &FGUserSearchRetList::sig_CheckBoxClicked, this,
            &FGConfigSelectManagerPage::OnRetListItemCheckBoxClicked);
    connect(retList_, &FGUserSearchRetList::sig_scrollStop, this, &FGConfigSelectManagerPage::OnRetListScrollStop);
    connect(selectList_, &JoinList::sig_XRectClicked, this, &FGConfigSelectManagerPage::OnJoinItemRemoveClicked);
    connect(applyButton_, &QSkinButton::clicked, this, &FGConfigSelectManagerPage::OnApplyButtonClicked);
}

void FGConfigSelectManagerPage::showEvent(QShowEvent* event)
{
    FGConfigPage::showEvent(event);
    // A later show does not load again, so ticks that are not yet applied survive hiding and
    // showing the page.
    if (!firstShow_)
        return;
    firstShow_ = false;
    LoadMembers();
}

void FGConfigSelectManagerPage::LoadMembers()
{
    get_feedgroup_users_Arg arg;
    arg.feedgroup = detail_->info.feedgroup;
    if (!api_.get_feedgroup_users(arg, this, Callback(&_get_feedgroup_users_finished_callback)))
        WriteLog(1, QStringLiteral("FGConfigSelectManagerPage::LoadMembers"), "request not sent");
}

void FGConfigSelectManagerPage::_get_feedgroup_users_finished_callback(void* context, get_feedgroup_users_Ret* ret)
{
    static_cast<FGConfigSelectManagerPage*>(context)->OnMembersLoaded(*ret);
}

void FGConfigSelectManagerPage::OnMembersLoaded(const get_feedgroup_users_Ret& ret)
{
    if (ret.code != 0) {
        WriteLog(1, QStringLiteral("FGConfigSelectManagerPage::OnMembersLoaded"), "code %d", ret.code);
        return;
    }
    QVector<feedgroup_user_info> members = ret.users;
    // The rows below read spare1 as the name and spare2 as the department, so the members are
    // completed and sorted before any row is made.
    FillMemberNames(members, detail_->info.team);
    SortMembersByName(members);
    // Both lists are rebuilt from the answer, so a reload replaces unapplied choices with the
    // administrators the service reports.
    retList_->clear();
    selectList_->clear();
    for (const feedgroup_user_info& member : qAsConst(members)) {
        auto* row = new FGUserSearchRetListItem;
        row->name = member.spare1;
        row->department = member.spare2;
        row->user = member.user;
        row->team = detail_->info.team;
        row->setText(member.spare1);
        const bool admin = member.membertype == kAdministrator;
        row->setCheckState(admin ? Qt::Checked : Qt::Unchecked);
        retList_->insertItem(retList_->count(), row);
        if (admin) {
            AddChosen(member.user, member.spare1);
            // Remembers that the signed-in member held the role, for the comparison after Apply.
            wasAdministrator_ |= member.user == Me();
        }
    }
    // The count is read from selectList_ while painting and nothing watches that list, so code
    // that changes it must ask for the repaint.
    adminCountWidget_->update();
    retList_->RestartScrollTimer();
}

void FGConfigSelectManagerPage::RefreshSelectableUserList()
{
    LoadMembers();
    FilterMembers(QString());
}

void FGConfigSelectManagerPage::OnSearchEditReturnPressed()
{
    FilterMembers(inputEdit_->text().trimmed());
}

void FGConfigSelectManagerPage::FilterMembers(const QString& text)
{
    FilterRowsByName<FGUserSearchRetListItem>(retList_, text);
}

void FGConfigSelectManagerPage::OnRetListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex)
{
    thumbs_->Request(firstIndex, lastIndex);
}

void FGConfigSelectManagerPage::AddChosen(quint64 user, const QString& name)
{
    JoinItemData chosen;
    chosen.name = name;
    chosen.user = user;
    chosen.team = detail_->info.team;
    chosen.showSubText = 1;
    chosen.source = JoinItemData::FromManagerList;
    // Lets a removal from the right-hand list recognise the member's own entry and ask first.
    chosen.isSelf = user == Me();
    selectList_->AddRow(chosen);
}

void FGConfigSelectManagerPage::RemoveChosen(quint64 user)
{
    // takeItem() only detaches the row and hands over its ownership, so it has to be deleted here.
    if (JoinListItem* chosen = selectList_->FindUserItem(user))
        delete selectList_->takeItem(selectList_->row(chosen));
}

// The question runs its own event loop: a member reload may replace the rows meanwhile, so callers
// find their rows again by member afterwards. False when the page went with the window.
bool FGConfigSelectManagerPage::ConfirmReleaseSelf()
{
    QPointer<FGConfigSelectManagerPage> self(this);
    const int answer =
        MsgBox::Question(this, tr("Administrator settings"), tr("do you release yourself in from administrator group?"),
                         QMessageBox::Yes | QMessageBox::No);
    // The guard is tested as well as the answer, so a Yes given while the page was going away
    // still counts as no.
    return self && answer == QMessageBox::Yes;
}

void FGConfigSelectManagerPage::OnRetListItemCheckBoxClicked(QModelIndex index)
{
    const FGUserSearchRetListItem* row = index.isValid() ? retList_->Row(index.row()) : nullptr;
    if (!row)
        return;
    // Copied out because the question below may leave row pointing at a deleted item.
    const quint64 user = row->user;
    if (row->checkState() == Qt::Checked) {
        // The tick state is taken as the new one. A member who is already chosen is not added
        // twice.
        if (!selectList_->IndexFromUser(user).isValid())
            AddChosen(user, row->name);
    } else {
        // ConfirmReleaseSelf() returns false both for a No and for a vanished page; this second
        // guard tells the two apart before any member is touched.
        QPointer<FGConfigSelectManagerPage> self(this);
        if (user == Me() && !ConfirmReleaseSelf()) {
            if (!self)
                return;
            // After a No the tick is put back on the row found afresh. The chosen list was not
            // changed yet, so it needs no repair.
            if (FGUserSearchRetListItem* again = retList_->FindItem(user))
                again->setCheckState(Qt::Checked);
            retList_->viewport()->update();
            return;
        }
        RemoveChosen(user);
    }
    adminCountWidget_->update();
}

void FGConfigSelectManagerPage::OnJoinItemRemoveClicked(JoinListItem* item)
{
    if (!item)
        return;
    // The user number is taken before the question, since item may be gone after it. A vanished
    // page also answers false, so the return below covers that case without another guard.
    const quint64 user = item->data.user;
    if (item->data.isSelf && !ConfirmReleaseSelf())
        return;
    if (FGUserSearchRetListItem* row = retList_->FindItem(user)) {
        row->setCheckState(Qt::Unchecked);
        retList_->viewport()->update();
    }
    // This may delete item itself, so item must not be used from here on.
    RemoveChosen(user);
    adminCountWidget_->update();
}

void FGConfigSelectManagerPage::Notice(const QString& text)
{
    MsgBox::Information(this, tr("Administrator settings"), text);
}

void FGConfigSelectManagerPage::OnApplyButtonClicked()
{
    // wait_ also marks a running request, so a second click is ignored until the answer or a
    // failed send restores it.
    if (wait_.IsSet())
        return;
    if (selectList_->count() == 0) {
        Notice(tr("There is no designated administrator. Please try again."));
        return;
    }
    // The set drops repeated users: records 7, 9, 7 send just 7 and 9. The order sent is not that
    // of the list.
    QSet<quint64> chosen;
    for (const JoinItemData& record : selectList_->Records())
        chosen.insert(record.user);
    // Fixed at sending time, because the chosen list can still change before the answer arrives.
    staysAdministrator_ = chosen.contains(Me());
    put_feedgroup_admins_Arg arg;
    arg.feedgroup = detail_->info.feedgroup;
    arg.users = QVector<quint64>(chosen.cbegin(), chosen.cend());
    wait_.Set();
    if (!api_.put_feedgroup_admins(arg, this, Callback(&_put_feedgroup_admins_finished_callback))) {
        wait_.Restore();
        Notice(tr("Administrator settings failed. Please try again."));
    }
}

void FGConfigSelectManagerPage::_put_feedgroup_admins_finished_callback(void* context, put_feedgroup_admins_Ret* ret)
{
    static_cast<FGConfigSelectManagerPage*>(context)->OnApplyFinished(*ret);
}

void FGConfigSelectManagerPage::OnApplyFinished(const put_feedgroup_admins_Ret& ret)
{
    // Comes before every return, so that Apply works again after an abort or an error too.
    wait_.Restore();
    if (ret.code == kAborted)
        return;
    if (ret.code != 0) {
        WriteLog(1, QStringLiteral("FGConfigSelectManagerPage::OnApplyFinished"), "code %d", ret.code);
        Notice(tr("Administrator settings failed. Please try again."));
        return;
    }
    QPointer<FGConfigSelectManagerPage> self(this);
    MsgBox::InformationWithIcon(this, tr("Administrator settings"), tr("Administrator settings was success."),
                                QMessageBox::Ok, QMessageBox::NoButton, QPixmap());
    // The page may have been destroyed while the success message was open; no member may be used
    // then.
    if (!self)
        return;
    adminCountWidget_->update();
    // Giving up or gaining the role changes what the member may do in the group everywhere.
    if (wasAdministrator_ != staysAdministrator_) {
        // Held before but not now, or the reverse, leads here; an unchanged role, such as true and
        // true, skips the refresh.
        if (FeedNavigator* navigator = FeedNavigator::OfSession())
            navigator->RefreshFeedGroup(ret.arg.feedgroup);
    }
    // Stays last, because it ends the window this page belongs to.
    CloseDialog();
}
