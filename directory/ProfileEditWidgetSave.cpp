// Saving the default profile, and taking in what the team pages saved, so that every view of the
// member learns of it.
#include "ProfileEditWidget.h"

#include "ProfileEditParts.h"
#include "api/ApiCallbackCast.h"
#include "common/foundation/EditionConfig.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/QSkinComboBox.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int BadgeSize = 150;

bool ShowsYear()
{
    const EditionConfig* edition = GetEditionConfig();
    return !edition || edition->ShowBirthYear();
}

// Gives the pool's record of the member in that team the five values, when the pool has one.
void StoreProfileValues(quint64 team, quint64 user, const put_user_Ret& ret)
{
    user_info* known = TeamPool::GetInstance()->FindUser(team, user);
    if (!known)
        return;
    user_info copy = *known;
    copy.profile_image = ret.profile_image;
    copy.birthday = ret.birthday;
    copy.message = ret.message;
    copy.mobile = ret.mobile;
    copy.phone = ret.phone;
    TeamPool::GetInstance()->SetUserInfo(copy);
}

} // namespace

bool ProfileEditWidget::IsBirthdayComplete() const
{
    QVector<const QSkinComboBox*> used{combo_month_, combo_day_};
    if (ShowsYear())
        used.prepend(combo_year_);
    int empty = 0;
    for (const QSkinComboBox* combo : qAsConst(used))
        empty += combo->currentText().isEmpty() ? 1 : 0;
    return empty == 0 || empty == used.size();
}

QString ProfileEditWidget::GetBirthdayText() const
{
    const int month = combo_month_->currentIndex();
    const int day = combo_day_->currentIndex();
    if (month < 1 || day < 1)
        return QString();
    const QString monthDay =
        QStringLiteral("%1-%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
    if (!ShowsYear())
        return monthDay;
    const int year = combo_year_->currentText().remove(tr("year")).toInt();
    if (year < 1)
        return QString();
    return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(monthDay);
}

void ProfileEditWidget::OnSaveButtonClicked()
{
    if (saving_ || userInfos_.isEmpty())
        return;
    const user_info& account = userInfos_.first();
    put_user_Arg arg;
    arg.spare = account.index;
    const bool changed = ReadProfileSave(*picture_, statusEdit_, label1_phone_edit_, label2_mobile_edit_, account, arg);
    if (!IsBirthdayComplete()) {
        MsgBox::Information(this, tr("Notice"),
                            tr("Please complete your %0.").replace(QLatin1String("%0"), label4_->text()));
        return;
    }
    arg.birthday = GetBirthdayText();
    if (!changed && arg.birthday == account.birthday) {
        close();
        return;
    }
    saving_ = true;
    waitCursor_.Set();
    if (!api_.put_user(arg, this, Callback(&ProfileEditWidget::_put_user_finished_callback)))
        StopSaving();
}

void ProfileEditWidget::StopSaving()
{
    if (waitCursor_.IsSet())
        waitCursor_.Restore();
    saving_ = false;
}

void ProfileEditWidget::_put_user_finished_callback(void* context, put_user_Ret* ret)
{
    auto* self = static_cast<ProfileEditWidget*>(context);
    self->StopSaving();
    if (ret->code != 0) {
        ReportProfileSaveFailure(self, QStringLiteral("ProfileEditWidget::_put_user_finished_callback"), ret->code);
        return;
    }
    const quint64 user = ret->arg.spare;
    StoreProfileValues(0, user, *ret);
    for (const user_info& record : qAsConst(self->userInfos_))
        if (record.team != 0 && !record.is_profile)
            StoreProfileValues(record.team, user, *ret);
    const user_info* account = TeamPool::GetInstance()->FindUser(0, user);
    if (account && !account->profile_image.isEmpty()) {
        PixPool* pool = PixPool::GetInstance();
        const QString key = pool->GetProfileThumbKey(0, user, BadgeSize);
        if (!pool->IsCached(key)) {
            get_thumb_profile_Arg arg;
            arg.url = key;
            arg.spare1 = 0;
            arg.spare2 = user;
            if (self->api_.get_thumb_profile(arg, self,
                                             Callback(&ProfileEditWidget::_get_thumb_profile_finished_callback_notify)))
                return;
            CacheDefaultProfilePicture(key, false);
            emit SessionStore::GetInstance()->sig_ProfileChanged(0, user);
            self->close();
            return;
        }
    }
    self->NotifyDefaultProfileChanged();
    self->close();
}

// Every team that shows the default profile, and the account itself, changed.
void ProfileEditWidget::NotifyDefaultProfileChanged()
{
    if (userInfos_.isEmpty())
        return;
    const quint64 user = userInfos_.first().index;
    for (const user_info& record : qAsConst(userInfos_))
        if (!record.is_profile)
            emit SessionStore::GetInstance()->sig_ProfileChanged(record.team, user);
}

void ProfileEditWidget::_get_thumb_profile_finished_callback_notify(void* context, get_thumb_profile_Ret* ret)
{
    auto* self = static_cast<ProfileEditWidget*>(context);
    const quint64 team = ret->arg.spare1;
    QPixmap received;
    if (ret->code != 0 || !received.loadFromData(ret->image)) {
        CacheDefaultProfilePicture(ret->arg.url, false);
        if (team == 0)
            self->close();
        return;
    }
    PixPool::GetInstance()->AddPixmap(ret->arg.url, received, true, true);
    if (team != 0) {
        emit SessionStore::GetInstance()->sig_ProfileChanged(team, ret->arg.spare2);
        return;
    }
    self->NotifyDefaultProfileChanged();
    self->close();
}

void ProfileEditWidget::RequestThumbThenNotify(qulonglong team, qulonglong user)
{
    PixPool* pool = PixPool::GetInstance();
    const QString key = pool->GetProfileThumbKey(team, user, BadgeSize);
    if (key.isEmpty() || pool->IsCached(key)) {
        emit SessionStore::GetInstance()->sig_ProfileChanged(team, user);
        return;
    }
    get_thumb_profile_Arg arg;
    arg.url = key;
    arg.spare1 = team;
    arg.spare2 = user;
    if (api_.get_thumb_profile(arg, this, Callback(&ProfileEditWidget::_get_thumb_profile_finished_callback_notify)))
        return;
    CacheDefaultProfilePicture(key, false);
    emit SessionStore::GetInstance()->sig_ProfileChanged(team, user);
}

void ProfileEditWidget::OnTeamProfileChanged(qulonglong team, QString profile_image, QString message, QString mobile,
                                             QString phone)
{
    if (userInfos_.isEmpty())
        return;
    quint64 user = 0;
    for (user_info& record : userInfos_) {
        if (record.team != team)
            continue;
        record.is_profile = true;
        record.profile_image = profile_image;
        record.message = message;
        record.mobile = mobile;
        record.phone = phone;
        user = record.index;
        user_info stored = record;
        TeamPool::GetInstance()->SetUserInfo(stored);
    }
    SetUserInfos(QVector<user_info>(userInfos_));
    UpdateProfileFields();
    if (profile_image.isEmpty())
        emit SessionStore::GetInstance()->sig_ProfileChanged(team, user);
    else
        RequestThumbThenNotify(team, user);
}

void ProfileEditWidget::OnTeamProfileDeleted(qulonglong team)
{
    if (userInfos_.isEmpty())
        return;
    const user_info account = userInfos_.first();
    quint64 user = 0;
    for (user_info& record : userInfos_) {
        if (record.team != team)
            continue;
        record.is_profile = false;
        record.profile_image = account.profile_image;
        record.message = account.message;
        record.mobile = account.mobile;
        record.phone = account.phone;
        user = record.index;
        user_info stored = record;
        TeamPool::GetInstance()->SetUserInfo(stored);
    }
    SetUserInfos(QVector<user_info>(userInfos_));
    UpdateProfileFields();
    emit SessionStore::GetInstance()->sig_ProfileChanged(team, user);
}
