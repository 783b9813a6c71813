#include "CustomData_Palvex.h"

#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"

#include <QMutexLocker>

CustomData_Palvex::CustomData_Palvex(QObject* parent)
    : QObject(parent)
{}

custom_user_info CustomData_Palvex::GetUserInfo(quint64 team, quint64 user) const
{
    const user_info* member = TeamPool::GetInstance()->FindUser(team, user);
    if (!member || member->account.isEmpty())
        return custom_user_info();
    QMutexLocker lock(&mutex_);
    return userMap_.value(member->account);
}

void CustomData_Palvex::OnUserInfoComplete(custom_user_info* userInfo, QObject* threadPtr)
{
    if (!userInfo || userInfo->team_index == 0 || userInfo->user_index == 0 || !threadPtr)
        return;
    {
        QMutexLocker lock(&mutex_);
        if (!userMap_.contains(userInfo->id))
            userMap_.insert(userInfo->id, *userInfo);
    }
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->RefreshProfileDlgs();
}
