#include "ProgramSession.h"

#include "SessionFixture.h"

#include "app/HeadWidget.h"
#include "app/LoginDlg.h"
#include "app/MainWindow.h"
#include "common/foundation/UserConfig.h"
#include "common/session/TeamPool.h"

#include <QtTest>

bool SignInDemoMember(SessionFixture& service, int autoLockMinutes)
{
    Norvaneapi api;
    if (!service.signIn(api))
        return false;
    service.service().clearRequests();
    MainWindow* main = MainWindow::GetInstance();
    main->OnSignedIn(SessionFixture::demoLogin(), false);
    if (UserConfig* account = GetUserConfig())
        account->SetAutoLockTime(autoLockMinutes);
    return main->IsSessionStarted() &&
           QTest::qWaitFor([] { return TeamPool::GetInstance()->HasTeams(); }, SessionFixture::WaitMs);
}

bool SignOutProgram()
{
    MainWindow* main = MainWindow::GetInstance();
    if (!main->IsSessionStarted())
        return true;
    main->StartLogOut(2);
    return QTest::qWaitFor(
        [main] {
            // The log-out has ended once it has cleared the library's tokens and shown the sign-in.
            return !main->IsSessionStarted() && !HeadWidget::GetInstance()->HasEventThread() && main->GetLoginDlg() &&
                   main->GetLoginDlg()->isVisible() && !main->GetLoginDlg()->IsAppLockMode() &&
                   Norvaneapi::GetAccessToken().isEmpty();
        },
        SessionFixture::WaitMs);
}
