#pragma once

#include "common/session/TeamPool.h"

// The team pool emptied and filled with one approved team of `members` members, indexed from
// 50000 on and named by `name(i)`.
template<class Name>
void FillTeamPool(quint64 teamIndex, const QString& teamName, int members, Name name)
{
    TeamPool* pool = TeamPool::GetInstance();
    pool->Clear();
    team_info team;
    team.index = teamIndex;
    team.name = teamName;
    team.status = QStringLiteral("approval");
    pool->SetTeamInfo(team);
    for (int i = 0; i < members; ++i) {
        user_info user;
        user.team = teamIndex;
        user.index = quint64(50000 + i);
        user.name = name(i);
        user.status = QStringLiteral("approval");
        pool->SetUserInfo(user);
    }
}
