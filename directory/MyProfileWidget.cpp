#include "MyProfileWidget.h"

#include "common/Log.h"
#include "common/WidgetLook.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

MyProfileWidget::MyProfileWidget(QWidget* parent)
    : QWidget(parent)
    , nameLabel_(new QLabel(this))
    , teamLabel_(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 8, 6, 8);
    layout->setSpacing(0);
    layout->addWidget(nameLabel_);
    layout->addWidget(teamLabel_);
    SetWidgetFont(nameLabel_, 11, true, true);
    SetWidgetFont(teamLabel_, 9, false, true);
    nameLabel_->setStyleSheet(QStringLiteral("color: white"));
    teamLabel_->setStyleSheet(QStringLiteral("color: #D8F1FF"));
    setMinimumWidth(160);
}

QVector<quint64> MyProfileWidget::GetMyTeamIndexes() const
{
    QVector<quint64> teams;
    teams.reserve(teams_.size());
    for (const user_info& record : teams_)
        teams.append(record.team);
    return teams;
}

bool MyProfileWidget::RequestUser()
{
    return api_.get_user(get_user_Arg(), this, reinterpret_cast<void*>(&MyProfileWidget::OnGetUserFinished));
}

void MyProfileWidget::Clear()
{
    api_.Clear();
    me_ = user_info();
    teams_.clear();
    ShowMember();
}

void MyProfileWidget::OnProfileChanged(qulonglong, qulonglong user)
{
    if (user != 0 && user == me_.index)
        RequestUser();
}

void MyProfileWidget::OnGetUserFinished(void* context, get_user_Ret* ret)
{
    auto* self = static_cast<MyProfileWidget*>(context);
    if (ret->code != 0 || ret->users.isEmpty()) {
        WriteLog(1, QStringLiteral("MyProfileWidget::OnGetUserFinished"), "[ERROR] code %d", ret->code);
        return;
    }
    self->me_ = ret->users.first();
    self->teams_ = ret->users.mid(1);
    self->ShowMember();
    emit self->sig_userLoaded();
}

void MyProfileWidget::ShowMember()
{
    nameLabel_->setText(me_.name);
    teamLabel_->setText(teams_.isEmpty() ? QString() : teams_.first().team_name);
}

void MyProfileWidget::RemoveTeamProfile(quint64 team)
{
    teams_.erase(std::remove_if(teams_.begin(), teams_.end(), [team](const user_info& t) { return t.team == team; }),
                 teams_.end());
    ShowMember();
}

bool MyProfileWidget::IsTeamAdmin(quint64 team) const
{
    for (const user_info& record : teams_) {
        if (record.team == team)
            return record.role.contains(QStringLiteral("admin")) || record.role.contains(QStringLiteral("super_admin"));
    }
    return false;
}
