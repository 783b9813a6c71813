#include "PostDetailTests.h"

#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"

ServiceFixture& Service()
{
    static ServiceFixture fixture;
    return fixture;
}

void FillTeamPool()
{
    TeamPool* pool = TeamPool::GetInstance();
    team_info team;
    team.index = DemoTeam;
    team.name = QStringLiteral("Norvane Demo");
    pool->SetTeamInfo(team);
    const struct
    {
        quint64 id;
        const char* name;
        const char* department;
    } members[] = {{DemoUser, "Demo User", "Client team"},
                   {Colleague, "Mina Park", "Design"},
                   {1003, "Arun Rao", ""},
                   {1004, "Lena Vogt", "Operations"}};
    for (const auto& m : members) {
        user_info user;
        user.index = m.id;
        user.team = DemoTeam;
        user.name = QString::fromLatin1(m.name);
        user.status = QStringLiteral("approval");
        user.department.team = DemoTeam;
        user.department.name = QString::fromLatin1(m.department);
        user.profile_image = QStringLiteral("https://%1:%2/profile/%3/photo.png")
                                 .arg(LoopbackService::host(ServiceRole::File))
                                 .arg(Service().service.port())
                                 .arg(m.id);
        pool->SetUserInfo(user);
    }
    SessionStore::GetInstance()->SetMyUserIndex(DemoUser);
}

void WaitForService()
{
    Norvaneapi api;
    QVERIFY(Call<get_storage_Ret>(api, &Norvaneapi::get_storage,
                                  With<get_storage_Arg>([](auto& a) { a.team = DemoTeam; })));
}
