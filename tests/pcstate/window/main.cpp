/*
 * Runs the three window test classes one after another in one process, against a loopback service
 * started once, and gives them shared ways to sign in, sign out and read the requests the service
 * recorded. The tests share that service, the idle readings and the one MainWindow, so what one
 * test changes is still there for the next unless it is put back. With NORVANE_TRAY_SHOW set, no
 * test runs and the tray is shown instead.
 */
#include "PcStateWindowTests.h"
#include "ProgramRun.h"
#include "ProgramService.h"
#include "ProgramTestSetup.h"

#include "SessionFixture.h"

#include "api/Norvaneapi.h"
#include "app/HeadWidget.h"
#include "app/LoginDlg.h"
#include "app/MainWindow.h"
#include "app/TrayManager.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/UserConfig.h"
#include "common/session/TeamPool.h"

#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

bool SignIn(int autoLockMinutes)
{
    return SignInDemoMember(Service(), autoLockMinutes);
}

bool SignOut()
{
    return SignOutProgram();
}

namespace {

// The away report of the last test's log-out may reach the service after this test has begun:
// only requests that carry the session's own token count.
bool OfThisSession(const RecordedRequest& request)
{
    const QByteArray token = Norvaneapi::GetAccessToken().toUtf8();
    // Without a token every request counts. The space before it makes the whole token match, not
    // just the end of a longer one.
    return token.isEmpty() || request.headers.value("authorization").endsWith(" " + token);
}

} // namespace

QList<int> ReportedStates()
{
    QList<int> states;
    // The last number of the path is the state and may be negative, so "/v2/events/1" yields 1;
    // the anchors keep longer paths out.
    const QRegularExpression path(QStringLiteral("^/v\\d+/events/(-?\\d+)$"));
    for (const RecordedRequest& request : Service().requests(ServiceRole::Event, "PUT")) {
        const QRegularExpressionMatch m = path.match(QString::fromUtf8(request.path));
        if (m.hasMatch() && OfThisSession(request))
            states.append(m.captured(1).toInt());
    }
    return states;
}

QStringList PresenceTexts()
{
    QStringList texts;
    for (const RecordedRequest& request : Service().requests(ServiceRole::Auth, "PUT"))
        if (request.path == "/v1/user/pcstatus" && OfThisSession(request))
            texts.append(QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(QStringLiteral("pc")));
    return texts;
}

// Under a real notification area (NORVANE_TRAY_SHOW set): signs in, turns away, opens the tray
// menu beside the icon and stays up until killed, for a screenshot of the desktop.
int ShowTrayForScreenshot()
{
    // Zero auto-lock minutes keep the program unlocked: with 5, the 600 idle seconds set next
    // would lock it, and the icon would show tis_locked instead of tis_away.
    if (!SignIn(0) || !QTest::qWaitFor([] { return MainWindow::GetInstance()->IsReportedActive(); }, WaitMs))
        return 1;
    Idle().idle = 600;
    TrayManager* tray = MainWindow::GetInstance()->GetTrayManager();
    if (!QTest::qWaitFor([tray] { return tray->CurrentState() == tis_away; }, WaitMs))
        return 1;
    QTimer::singleShot(1000, [tray] {
        tray->ChangeTrayIcon();
        QMenu* menu = tray->GetMenu();
        tray->OnTrayAction(QSystemTrayIcon::Context);
        const QRect icon = tray->GetTrayIcon()->geometry();
        // Puts the menu's lower right corner at the icon's upper right one: right 1900, top 1050
        // and a menu of 200 by 150 give (1700, 900).
        menu->move(icon.right() - menu->width(), icon.top() - menu->height());
    });
    return QApplication::exec();
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    PointProgramAtLoopbackService();
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    QApplication::setApplicationVersion(QStringLiteral("3.6.3.6"));
    MainWindow::PcTimings timings;
    timings.checkMs = 20;
    timings.lockSoonMs = 10;
    timings.lockAfterSessionMs = 150;
    timings.suspendFlushMs = 20;
    timings.resumeRetryMs = 20;
    MainWindow::SetPcTimings(timings);
    ProgramRun run(Service(), Idle());
    if (!run.Start())
        return 1;

    if (qEnvironmentVariableIsSet("NORVANE_TRAY_SHOW"))
        return ShowTrayForScreenshot();

    // The failures of all classes are added up, so the exit code is zero only when none failed.
    int failed = 0;
    for (auto make : {NewPcStateTest, NewAppLockTest, NewTrayTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
