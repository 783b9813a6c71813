/*
 * Signs a test program in and out through its real main window and waits on the event loop until
 * the state shows the change is done. Sign-in calls the service directly for the session, then
 * hands over to MainWindow::OnSignedIn.
 */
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
    return SignInProgramAs(service, SessionFixture::demoLogin(), SessionFixture::demoPassword(), autoLockMinutes);
}

bool SignInProgramAs(SessionFixture& service, const QString& login, const QString& password, int autoLockMinutes)
{
    Norvaneapi api;
    post_session_Arg arg = SessionFixture::demoSignIn();
    arg.username = login;
    arg.password = password;
    CallProbe<post_session_Ret> probe;
    // The order of the conditions matters: probe.code means something only after the wait has seen
    // the callback run.
    if (!api.post_session(arg, probe.context(), probe.callback()) ||
        !QTest::qWaitFor([&] { return probe.calls > 0; }, SessionFixture::WaitMs) || probe.code != 0)
        return false;
    // Cleared before OnSignedIn, so the record loses the sign-in call but keeps what the starting
    // session requests.
    service.service().clearRequests();
    MainWindow* main = MainWindow::GetInstance();
    main->OnSignedIn(login, false);
    if (UserConfig* account = GetUserConfig())
        account->SetAutoLockTime(autoLockMinutes);
    return main->IsSessionStarted() &&
           QTest::qWaitFor([] { return TeamPool::GetInstance()->HasTeams(); }, SessionFixture::WaitMs);
}

bool ProgramSignedOut()
{
    MainWindow* main = MainWindow::GetInstance();
    // A visible sign-in window is not enough, since it also serves as the app lock.
    return !main->IsSessionStarted() && !HeadWidget::GetInstance()->HasEventThread() && main->GetLoginDlg() &&
           main->GetLoginDlg()->isVisible() && !main->GetLoginDlg()->IsAppLockMode() &&
           Norvaneapi::GetAccessToken().isEmpty();
}

bool SignOutProgram()
{
    MainWindow* main = MainWindow::GetInstance();
    if (!main->IsSessionStarted())
        return true;
    main->StartLogOut(2);
    return QTest::qWaitFor(ProgramSignedOut, SessionFixture::WaitMs);
}
