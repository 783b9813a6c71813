#include "FeedGroupNameDlg.h"

#include "GroupCoverArea.h"

#include "api/ApiCallbackCast.h"
#include "common/foundation/DataExchange.h"
#include "common/foundation/IdList.h"
#include "common/foundation/Log.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinComboBox.h"
#include "directory/JoinList.h"
#include "directory/JoinListItem.h"
#include "directory/JoinOtherDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

namespace {

constexpr int kAccepted = QMessageBox::Ok;
constexpr int kAborted = 6;
constexpr int kCoverLimit = 1024;

JoinItemData InviteeRecord(const QString& name, const QString& subText, quint64 user, quint64 team)
{
    JoinItemData data;
    data.name = name;
    data.subText = subText;
    data.user = user;
    data.team = team;
    data.showSubText = 1;
    data.source = JoinItemData::FromCreateDialog;
    return data;
}

} // namespace

FeedGroupNameDlg::FeedGroupNameDlg(QWidget* parent)
    : QDialog(parent)
    , MainEventFilter(parent, this)
{
    BuildForm();
    ScaleWidgetTreeByDpi(this);
}

void FeedGroupNameDlg::SetDefaultTeam(qulonglong team)
{
    defaultTeam_ = team;
}

void FeedGroupNameDlg::showEvent(QShowEvent* event)
{
    if (firstShow_) {
        firstShow_ = false;
        FillTeamCombo();
    }
    QDialog::showEvent(event);
}

void FeedGroupNameDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

bool FeedGroupNameDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == joinLabel_ && event->type() == QEvent::Paint) {
        PaintMemberHeader();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FeedGroupNameDlg::FillTeamCombo()
{
    teamComboBox_->insertItem(0, tr("Select Team."), QVariant::fromValue<qulonglong>(0));
    teamComboBox_->setCurrentIndex(0);
    QVector<team_info> teams;
    TeamPool::GetInstance()->GetTeamList(teams);
    int defaultRow = 0;
    for (const team_info& team : qAsConst(teams)) {
        teamComboBox_->addItem(team.name, QVariant::fromValue<qulonglong>(team.index));
        if (defaultTeam_ != 0 && team.index == defaultTeam_)
            defaultRow = teamComboBox_->count() - 1;
    }
    teamComboBox_->setCurrentIndex(teams.size() == 1 ? 1 : defaultRow);
}

quint64 FeedGroupNameDlg::SelectedTeam() const
{
    return teamComboBox_->currentData().toULongLong();
}

void FeedGroupNameDlg::OnTeamComboChanged(int index)
{
    if (index == -1)
        return;
    if (joinList_->count() > 0 && index != previousComboIndex_) {
        const int answer = MsgBox::QuestionWithTexts(
            this, tr("Notice"),
            tr("If you change the list of invited members of the team will be reset. Would you like to change?"),
            tr("yes"), tr("no"));
        if (answer != QMessageBox::Yes) {
            const QSignalBlocker block(teamComboBox_);
            teamComboBox_->setCurrentIndex(previousComboIndex_);
            return;
        }
        joinList_->clear();
    }
    if (SelectedTeam() != 0 && joinList_->count() == 0)
        AddSelfToInvitees();
    UpdateInviteeCount();
    previousComboIndex_ = index;
}

// The member's own row is always row 0 of a non-empty list.
void FeedGroupNameDlg::AddSelfToInvitees()
{
    const ShellServices* shell = ShellServices::GetInstance();
    joinList_->AddRow(InviteeRecord(shell ? shell->GetMyName() : QString(), QString(),
                                    SessionStore::GetInstance()->GetMyUserIndex(), defaultTeam_));
}

void FeedGroupNameDlg::UpdateInviteeCount()
{
    inviteeCount_ = joinList_->count();
    joinList_->viewport()->update();
    joinLabel_->update();
}

QVector<JoinItemData> FeedGroupNameDlg::GetInvitees() const
{
    return joinList_->Records();
}

void FeedGroupNameDlg::Notice(const QString& title, const QString& text)
{
    MsgBox::Information(this, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void FeedGroupNameDlg::OnJoinButtonClicked()
{
    const quint64 team = SelectedTeam();
    if (team == 0) {
        Notice(tr("Notice"), tr("There is no selected Team. Please try again."));
        return;
    }
    JoinOtherDlg picker(team, this);
    picker.setWindowTitle(tr("Group Member Invite"));
    picker.setWindowModality(Qt::WindowModal);
    picker.setModal(true);
    if (picker.exec() != kAccepted)
        return;
    const QVector<JoinItemData> chosen = picker.GetChosenUsers();
    if (chosen.isEmpty()) {
        Notice(tr("Notice"), tr("There is no selected user. Please try again."));
        return;
    }
    for (const JoinItemData& member : chosen) {
        if (!joinList_->FindUserItem(member.user))
            joinList_->AddRow(InviteeRecord(member.name, member.subText, member.user, member.team));
    }
    UpdateInviteeCount();
}

// The member him or herself (row 0) is never removed.
void FeedGroupNameDlg::OnJoinItemRemoveClicked(JoinListItem* item)
{
    if (!item)
        return;
    const int row = joinList_->row(item);
    if (row > 0)
        delete joinList_->takeItem(row);
    UpdateInviteeCount();
}

void FeedGroupNameDlg::SetBusy(bool busy)
{
    busy_ = busy;
    const QList<QWidget*> inputs{imageWidget_, teamComboBox_, inputEdit_, joinButton_, joinList_, makeButton_};
    for (QWidget* widget : inputs)
        widget->setEnabled(!busy);
}

// The chosen cover, shrunk to fit 1024 x 1024, as Base64 JPEG; empty without a cover.
QString FeedGroupNameDlg::CoverImageText() const
{
    if (coverPath_.isEmpty() || cover_->Picture().isNull())
        return QString();
    return ImageToBase64Jpeg(ShrinkPixmapToFit(cover_->Picture(), QSize(kCoverLimit, kCoverLimit)).toImage());
}

void FeedGroupNameDlg::OnMakeButtonClicked()
{
    const quint64 team = SelectedTeam();
    if (team == 0) {
        Notice(tr("Notice"), tr("There is no selected Team. Please try again."));
        return;
    }
    const QString name = inputEdit_->text().trimmed();
    if (name.isEmpty()) {
        Notice(tr("Notice"), tr("There is no group name. Please try again."));
        return;
    }
    SetBusy(true);
    post_feedgroup_Arg arg;
    arg.team = team;
    arg.name = name;
    for (const JoinItemData& invitee : GetInvitees())
        arg.users.append(invitee.user);
    arg.coverimage = CoverImageText();
    SendCreate(arg);
}

void FeedGroupNameDlg::SendCreate(const post_feedgroup_Arg& arg)
{
    if (!api_.post_feedgroup(arg, this, Callback(&_post_feedgroup_finished_callback))) {
        WriteLog(1, QStringLiteral("FeedGroupNameDlg::SendCreate"), "request not sent");
        SetBusy(false);
    }
}

void FeedGroupNameDlg::_post_feedgroup_finished_callback(void* context, post_feedgroup_Ret* ret)
{
    static_cast<FeedGroupNameDlg*>(context)->OnCreateFinished(*ret);
}

void FeedGroupNameDlg::OnCreateFinished(const post_feedgroup_Ret& ret)
{
    if (ret.code == kAborted)
        return;
    if (ret.code == 0) {
        MsgBox::InformationWithIcon(this, tr("notice"), tr("Create succeed a feed group."), QMessageBox::Ok,
                                    QMessageBox::NoButton, QPixmap());
        SetBusy(false);
        emit sig_ReloadFeedGroupList(ret.arg.team, ret.feedgroup);
        done(kAccepted);
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->SendAnalyticsEvent(QStringLiteral("02_Groupfeed"), QStringLiteral("0205_Groupfeed_Create"),
                                      QStringLiteral("020501_Groupfeed"), {});
        return;
    }
    WriteLog(1, QStringLiteral("FeedGroupNameDlg::OnCreateFinished"), "code %d", ret.code);
    switch (ret.code) {
    case 9:
        Notice(tr("FileUpload"), tr("You can not upload capacity is insufficient."));
        break;
    case 400:
        Notice(tr("Notice"), tr("groupFeed name can be entered only text."));
        break;
    case 403: {
        post_feedgroup_Arg again = ret.arg;
        RemoveMatchingIds(again.users, ret.invalid_users);
        // A refusal that names none of the invitees leaves nobody to take out: the same request would
        // only be refused again.
        if (again.users.size() == ret.arg.users.size()) {
            Notice(tr("Error"), tr("Unknown error has occurred."));
            break;
        }
        if (again.users.isEmpty()) {
            Notice(tr("Notice"), tr("This user can not be invited."));
            break;
        }
        QPointer<FeedGroupNameDlg> self(this);
        const int answer = MsgBox::QuestionWithTexts(
            this, tr("Notice"), tr("Someone can not be invited. Are you sure you want to proceed except this user?"),
            tr("yes"), tr("no"));
        if (!self)
            return;
        if (answer == QMessageBox::Yes) {
            // Busy until the new request is answered.
            SendCreate(again);
            return;
        }
        break;
    }
    case 409:
        Notice(tr("Notice"), tr("aleady exist groupname.\nretry input groupname."));
        break;
    default:
        Notice(tr("Error"), tr("Unknown error has occurred."));
        break;
    }
    SetBusy(false);
}
