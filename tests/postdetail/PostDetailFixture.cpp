/*
 * Gives the post detail tests one shared loopback service, a filled team pool and a way to let
 * earlier requests finish.
 */
#include "PostDetailTests.h"

#include "DemoTeamPool.h"

#include "common/session/SessionStore.h"

ServiceFixture& Service()
{
    // Built on the first call and shared by every later one.
    static ServiceFixture fixture;
    return fixture;
}

void FillTeamPool()
{
    FillDemoTeamPool(
        QStringLiteral("https://%1:%2").arg(LoopbackService::host(ServiceRole::File)).arg(Service().service.port()));
    SessionStore::GetInstance()->SetMyUserIndex(DemoUser);
}

void WaitForService()
{
    Norvaneapi api;
    QVERIFY(Call<get_storage_Ret>(api, &Norvaneapi::get_storage,
                                  With<get_storage_Arg>([](auto& a) { a.team = DemoTeam; })));
}
