// What the card asks of the service and of the other windows, and how it shows the answers.
#include "ProfileDlg.h"

#include "DepartmentDlg.h"
#include "ProfileBirthday.h"
#include "ProfileEditParts.h"
#include "ProfilePainting.h"
#include "api/ApiCallbackCast.h"
#include "chat/RoomListDlg.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/QSkinButton.h"
#include "custom/CustomData.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Fetches a member's team profile and spreads the answer over the card's labels, buttons and
// picture. RequestProfile starts the call; its callback files the record in TeamPool, announces
// it, and then runs ShowUserInfo, UpdateLabels, LoadPicture and UpdateCustomProfile in that order,
// since the later steps read the profile_ that the first one sets. The customer directory fields
// follow their own path and may be filled later than the rest. The button handlers at the end pass
// the member on to other windows and close the card.
constexpr int PictureSize = 1024;

void SendProfileEvent(const QString& action, const QString& label)
{
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->SendAnalyticsEvent(QStringLiteral("04_Profile"), action, label, QVariantMap());
}

} // namespace

void ProfileDlg::RequestProfile()
{
    // A request needs both the team and the member; with either at 0 nothing is sent or logged.
    if (profile_.team == 0 || profile_.index == 0)
        return;
    get_user_team_Arg arg;
    arg.team = profile_.team;
    arg.user = profile_.index;
    // The team name travels in spare and is read back from ret->arg in the callback, where it is
    // put into the new record.
    arg.spare = profile_.team_name;
    if (!api_.get_user_team(arg, this, Callback(&ProfileDlg::_get_user_team_finished_callback))) {
        WriteLog(1, QStringLiteral("ProfileDlg::RequestProfile"), "[ERROR] not sent [team:%llu, user:%llu]",
                 profile_.team, profile_.index);
        // No callback follows a request that was not sent, so the waiting fields have to be ended
        // here.
        EndCustomLoading();
    }
}

void ProfileDlg::_get_user_team_finished_callback(void* context, get_user_team_Ret* ret)
{
    auto* self = static_cast<ProfileDlg*>(context);
    // When this returns true the refusal has been dealt with, and the callback leaves without
    // touching the card again.
    if (CloseOnRefusedProfile(self, ret->code))
        return;
    if (ret->code != 0) {
        WriteLog(1, QStringLiteral("ProfileDlg::_get_user_team_finished_callback"), "[ERROR] code %d", ret->code);
        self->EndCustomLoading();
        return;
    }
    const quint64 team = ret->arg.team;
    const quint64 user = ret->arg.user;
    // An empty answer: the pool's record of the member stands in for it.
    if (ret->user.index == 0) {
        if (const user_info* known = TeamPool::GetInstance()->FindUser(team, user)) {
            self->ShowUserInfo(*known);
            self->UpdateLabels();
            self->LoadPicture();
        }
        self->UpdateCustomProfile();
        return;
    }
    user_info record = ret->user;
    // Team and team name are taken from the request, so the record is filed under the team that
    // was asked for.
    record.team = team;
    record.team_name = ret->arg.spare;
    // The pool is updated before the signal goes out, so that a listener that reads the pool finds
    // the new record.
    TeamPool::GetInstance()->SetUserInfo(record);
    emit SessionStore::GetInstance()->sig_ProfileChanged(team, user);
    self->ShowUserInfo(record);
    self->UpdateLabels();
    self->LoadPicture();
    self->UpdateCustomProfile();
}

void ProfileDlg::ShowUserInfo(const user_info& record)
{
    DepartmentDlg* directory = DepartmentDlg::OfSession();
    RoomListDlg* rooms = RoomListDlg::OfSession();
    // Both windows are needed, one for the department path and one for the rooms. If either is
    // missing, profile_ and the buttons stay as they were.
    if (!directory || !rooms)
        return;
    profile_ = record;
    // All three buttons are shown before one is hidden, so the outcome does not depend on an
    // earlier call. On the member's own card the chat button goes, on others the edit button.
    for (QSkinButton* button : {editButton_, chattingButton_, personalButton_})
        button->show();
    if (profile_.index == SessionStore::GetInstance()->GetMyUserIndex())
        chattingButton_->hide();
    else
        editButton_->hide();
    profile_.department.name = directory->GetDepartmentPath(profile_.department.team, profile_.department.index);
    const EditionConfig* edition = GetEditionConfig();
    // The stored birthday is replaced by its display text. The record passed in must therefore
    // carry the stored form: handing profile_ back would parse text such as "5month 17day", which
    // has no dash, and leave the birthday empty.
    profile_.birthday = BirthdayDisplayText(profile_, edition && edition->ShowBirthYear());
    // Approved members can be talked to; a blocked one only through a one-to-one room that exists.
    const bool blockedWithRoom =
        profile_.status == QLatin1String("block") && rooms->FindRoomWithUser(profile_.team, profile_.index, 1);
    // Any status other than "approval" or "block", for example "waiting" or "exit", disables the
    // button.
    chattingButton_->setEnabled(profile_.status == QLatin1String("approval") || blockedWithRoom);
}

void ProfileDlg::UpdateLabels()
{
    if (profile_.index == 0)
        return;
    SetElidedLabelText(label_name_, profile_.name);
    // The member's own message is shown unless the status is one of the four below; then the
    // translated status word takes its place. An approved member thus keeps the message.
    QString status = profile_.message;
    if (profile_.status == QLatin1String("waiting"))
        status = tr("waiting");
    else if (profile_.status == QLatin1String("block"))
        status = tr("block");
    else if (profile_.status == QLatin1String("exit"))
        status = tr("exit");
    else if (profile_.status == QLatin1String("deny"))
        status = tr("deny");
    SetElidedLabelText(label_status_, status);
    SetElidedLabelText(label2_position_, profile_.job_title);
    SetElidedLabelText(label1_rank_, profile_.position);
    SetElidedLabelText(label4_phone_, profile_.phone);
    SetElidedLabelText(label5_mobile_, profile_.mobile);
    SetElidedLabelText(label6_email_, profile_.email);
    SetElidedLabelText(label7_birthday_, profile_.birthday);
    // The text is set only when it differs, which leaves the cursor and a selection alone on a
    // refresh. Moving the cursor to 0 makes a path longer than the field show its beginning
    // instead of its end.
    if (label3_department_edit_->text() != profile_.department.name) {
        label3_department_edit_->setText(profile_.department.name);
        label3_department_edit_->setCursorPosition(0);
    }
    FillCustomLabels();
}

void ProfileDlg::LoadPicture()
{
    if (profile_.profile_image.isEmpty())
        return;
    // A true result means that picture_ is filled and can be painted at once; otherwise the
    // callback repaints when the picture arrives.
    if (TakeOrRequestProfilePicture(api_, profile_.team, profile_.index, PictureSize, this,
                                    Callback(&ProfileDlg::_get_thumb_profile_finished_callback), false, picture_))
        imageWidget_->update();
}

void ProfileDlg::_get_thumb_profile_finished_callback(void* context, get_thumb_profile_Ret* ret)
{
    // On an error code, or on data that is no readable image, the picture shown so far stays.
    if (ret->code != 0)
        return;
    QPixmap picture;
    if (!picture.loadFromData(ret->image))
        return;
    auto* self = static_cast<ProfileDlg*>(context);
    // Stored under the address from the request, so that the pool can serve the picture later
    // without another download.
    PixPool::GetInstance()->AddPixmap(ret->arg.url, picture, true, true);
    self->picture_ = picture;
    self->imageWidget_->update();
}

void ProfileDlg::UpdateCustomProfile()
{
    EditionConfig* edition = GetEditionConfig();
    // A record that has been taken is kept: once custom_ has an id, later calls change nothing.
    // Editions without customer profiles leave here too.
    if (!edition || !edition->customProfileEnabled || !custom_.id.isEmpty())
        return;
    const custom_user_info record = edition->GetCustomData()->GetUserInfo(profile_.team, profile_.index);
    if (record.id.isEmpty()) {
        // Nothing in hand once the profile has come: the fields say so, and a record the directory
        // sends later still fills them.
        EndCustomLoading();
        return;
    }
    custom_ = record;
    FillCustomLabels();
}

void ProfileDlg::FillCustomLabels()
{
    // UpdateLabels calls this on every refresh, often before the directory record is there. An
    // empty id then leaves the waiting or "not available" text alone.
    if (custom_.id.isEmpty())
        return;
    // The order must match customLabels_: absence, the three handover values, work type.
    const QString values[5] = {custom_.absence, custom_.handover, custom_.handover_position, custom_.handover_extension,
                               custom_.work_type};
    for (int i = 0; i < 5; ++i)
        SetElidedLabelText(customLabels_[i], values[i]);
}

void ProfileDlg::EndCustomLoading()
{
    for (QLabel* label : customLabels_) {
        // The waiting state is kept nowhere but in the label's text, so this string must equal the
        // one the label was given at the start. Labels that already hold a value do not match and
        // keep it.
        if (label->text() == tr("Loading..."))
            label->setText(tr("not available"));
    }
}

void ProfileDlg::OnEditButtonClicked()
{
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->ShowProfileEdit();
    close();
}

void ProfileDlg::OnChattingButtonClicked()
{
    // Without the room list there is no way to open a chat, so the card stays open and no event is
    // sent.
    RoomListDlg* rooms = RoomListDlg::OfSession();
    if (!rooms)
        return;
    // A blocked member is reached only through a one-to-one room that exists already.
    if (profile_.status != QLatin1String("block"))
        rooms->OpenChatRoom(profile_.team, 0, QString(), QList<QUrl>(), QVector<quint64>{profile_.index});
    else if (const RoomInfo* room = rooms->FindRoomWithUser(profile_.team, profile_.index, 1))
        rooms->ShowChattingDlg(room, false, {}, QString());
    close();
    // Runs after close() but uses nothing of the card: SendProfileEvent is a free function and its
    // arguments are literals.
    SendProfileEvent(QStringLiteral("0401_Private_Chat_Start"), QStringLiteral("040101_Private_Chat"));
}

void ProfileDlg::OnPersonalButtonClicked()
{
    // The member's numbers are read from profile_ before the card is closed.
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->ShowPersonalFeedPage(profile_.team, profile_.index);
    close();
    SendProfileEvent(QStringLiteral("0402_View_Posts_Start"), QStringLiteral("040201_View_Posts"));
}
