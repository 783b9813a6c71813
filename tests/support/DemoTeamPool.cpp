#include "DemoTeamPool.h"

#include "common/session/TeamPool.h"

void FillDemoTeamPool(const QString& pictureHost)
{
    constexpr quint64 team = 10;
    TeamPool* pool = TeamPool::GetInstance();
    team_info record;
    record.index = team;
    record.name = QStringLiteral("Norvane Demo");
    pool->SetTeamInfo(record);
    const struct
    {
        quint64 id;
        const char* name;
        const char* department;
    } members[] = {{1001, "Demo User", "Client team"},
                   {1002, "Mina Park", "Design"},
                   {1003, "Arun Rao", "Client team"},
                   {1004, "Lena Vogt", "Operations"}};
    for (const auto& m : members) {
        user_info user;
        user.index = m.id;
        user.team = team;
        user.name = QString::fromLatin1(m.name);
        user.status = QStringLiteral("approval");
        user.department.team = team;
        user.department.name = QString::fromLatin1(m.department);
        if (!pictureHost.isEmpty())
            user.profile_image = QStringLiteral("%1/profile/%2/photo.png").arg(pictureHost).arg(m.id);
        pool->SetUserInfo(user);
    }
}
