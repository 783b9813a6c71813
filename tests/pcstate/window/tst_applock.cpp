/*
 * Checks what makes the program lock itself and which windows are on the screen during the lock
 * and after it. Each test begins signed out with a reset service, signs in through signInActive(),
 * then sets off the lock by idle time, a session notice or a direct call. A lock that comes later
 * needs the event loop, so it is awaited with QTRY; a plain QVERIFY after a direct call demands
 * that the effect is there when the call returns.
 */
#include "PcStateWindowTests.h"

#include "SavePicture.h"
#include "SessionFixture.h"

#include "app/ChangeViewWidget.h"
#include "app/LoginDlg.h"
#include "app/MainWindow.h"
#include "app/TrayManager.h"
#include "chat/ChattingDlg.h"
#include "chat/QuickChatWidget.h"
#include "common/foundation/UserConfig.h"
#include "common/session/TeamPool.h"
#include "platform/SessionEvents.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QtTest>

namespace {

// The top-level windows a person would see now.
QWidgetList VisibleWindows()
{
    QWidgetList visible;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->isWindow() && window->isVisible())
            visible.append(window);
    return visible;
}

bool OnlyLockScreen()
{
    LoginDlg* login = MainWindow::GetInstance()->GetLoginDlg();
    // The lists must be equal, so a second visible window fails the check just as a missing lock
    // screen does.
    return login && login->IsAppLockMode() && VisibleWindows() == QWidgetList{login};
}

} // namespace

class AppLockTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void idleBeyondAutoLockLocks();
    void sessionLockLocksLater();
    void sessionUnlockLocksSoon();
    void lockedSessionShowsOnlyLockScreen();
    void modalWindowIsClosedFirst();
    void lockAtStartThenUnlock();
    void messagesWhileLocked();

private:
    bool signInActive(int autoLockMinutes);
};

void AppLockTest::init()
{
    QVERIFY(SignOut());
    Service().reset();
    Service().setConfig(QStringLiteral("event"), {{"hold_ms", 50}});
    Idle().idle = 0;
    // Sent while signed out: with auto-lock minutes set, this same notice locks a signed-in
    // program, as sessionUnlockLocksSoon() shows. It undoes the session lock that
    // sessionLockLocksLater() leaves behind.
    emit SessionEvents::Instance()->sig_SessionLock(false);
}

void AppLockTest::cleanup()
{
    QVERIFY(SignOut());
}

bool AppLockTest::signInActive(int autoLockMinutes)
{
    return SignIn(autoLockMinutes) &&
           QTest::qWaitFor([] { return MainWindow::GetInstance()->IsReportedActive(); }, WaitMs);
}

void AppLockTest::idleBeyondAutoLockLocks()
{
    QVERIFY(signInActive(1));
    MainWindow* main = MainWindow::GetInstance();
    // One minute is 60 s and the rule asks for more than that, so 61 s is the least that locks.
    Idle().idle = 61;
    QTRY_VERIFY_WITH_TIMEOUT(main->IsAppLocked() && OnlyLockScreen(), WaitMs);
    QCOMPARE(main->GetTrayManager()->CurrentState(), tis_locked);
    // The lock does not make the member away: 61 s is under the 3 idle minutes.
    QVERIFY(main->IsReportedActive());
}

void AppLockTest::sessionLockLocksLater()
{
    QVERIFY(signInActive(5));
    MainWindow* main = MainWindow::GetInstance();
    emit SessionEvents::Instance()->sig_SessionLock(true);
    // Asked before the event loop runs again: the notice may start the delay but must not lock at
    // once.
    QVERIFY(!main->IsAppLocked());
    QTRY_VERIFY_WITH_TIMEOUT(main->IsAppLocked() && OnlyLockScreen(), WaitMs);
}

void AppLockTest::sessionUnlockLocksSoon()
{
    QVERIFY(signInActive(5));
    emit SessionEvents::Instance()->sig_SessionLock(false);
    QTRY_VERIFY_WITH_TIMEOUT(MainWindow::GetInstance()->IsAppLocked(), WaitMs);
}

void AppLockTest::lockedSessionShowsOnlyLockScreen()
{
    QVERIFY(signInActive(0));
    MainWindow* main = MainWindow::GetInstance();
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), WaitMs);
    std::unique_ptr<ChattingDlg> chat(new ChattingDlg(7));
    chat->resize(300, 200);
    chat->show();
    std::unique_ptr<QWidget> settings(new QWidget);
    settings->resize(200, 100);
    settings->show();

    main->OnStartAppLock();
    QVERIFY(OnlyLockScreen());
    // A message pop-up that wants to show while locked stays hidden.
    std::unique_ptr<QWidget> popup(new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint));
    popup->resize(250, 80);
    popup->show();
    // There is no wait after show(), so the pop-up has to be hidden again by the time that call
    // returns; otherwise two windows would be listed here.
    QVERIFY(OnlyLockScreen());
    QVERIFY(SavePicture(main->GetLoginDlg(), QStringLiteral("lockscreen")));

    // The report from signing in already ends the list with 1, so the size of at least 2 asked for
    // below is what proves that unlocking sent another.
    main->Unlock();
    QVERIFY(!main->IsAppLocked());
    QVERIFY(main->isVisible());
    QVERIFY(chat->isVisible());
    // Qt counts a minimized window as visible, so this agrees with the line before. The chat
    // returns minimized, the plain window as it was.
    QVERIFY(chat->isMinimized());
    QVERIFY(settings->isVisible());
    QVERIFY(!settings->isMinimized());
    QVERIFY(!popup->isVisible()); // only what was open before the lock comes back
    QVERIFY(!main->GetLoginDlg() || !main->GetLoginDlg()->isVisible());
    // Unlocking reports the member active again, without a balloon.
    QTRY_VERIFY_WITH_TIMEOUT(ReportedStates().endsWith(1) && ReportedStates().size() >= 2, WaitMs);
    QCOMPARE(main->GetTrayManager()->CurrentState(), tis_active);
}

void AppLockTest::modalWindowIsClosedFirst()
{
    QVERIFY(signInActive(0));
    MainWindow* main = MainWindow::GetInstance();
    // The box deletes itself on closing; QPointer then turns null, so the later check does not
    // touch a freed object.
    QPointer<QDialog> box = new QDialog;
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    QCOMPARE(QApplication::activeModalWidget(), box.data());
    main->OnStartAppLock();
    QVERIFY(main->IsAppLocked());
    QVERIFY(!box || !box->isVisible());
    // The lock screen comes with the next pass.
    QTRY_VERIFY_WITH_TIMEOUT(OnlyLockScreen(), WaitMs);
}

void AppLockTest::lockAtStartThenUnlock()
{
    // The account's lock minutes are kept from an earlier session.
    QVERIFY(signInActive(5));
    QVERIFY(SignOut());
    Norvaneapi api;
    QVERIFY(Service().signIn(api));
    MainWindow* main = MainWindow::GetInstance();
    // Called directly because SignIn() would give the lock minutes anew; here the 5 minutes must
    // come from what was kept.
    main->OnSignedIn(SessionFixture::demoLogin(), true);
    QVERIFY(main->IsAppLocked());
    QTRY_VERIFY_WITH_TIMEOUT(TeamPool::GetInstance()->HasTeams(), WaitMs);
    // The teams arrived behind the lock screen without showing anything.
    QVERIFY(OnlyLockScreen());
    main->Unlock();
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), WaitMs);
    QVERIFY(main->GetChangeView()->isVisible());
}

void AppLockTest::messagesWhileLocked()
{
    QVERIFY(signInActive(0));
    MainWindow* main = MainWindow::GetInstance();
    GetUserConfig()->SetEnableQuickMain(true);
    main->OnStartAppLock();
    main->GetLoginDlg()->hide();
    // A second start of the program brings the lock screen back.
    main->OnWindowMessage(MainWindow::kShowMainMessage);
    QVERIFY(OnlyLockScreen());
    // Hidden again so that the last check can tell whether one of the key messages brought it
    // back.
    main->GetLoginDlg()->hide();
    // Two presses at once are no double press; the quick-chat key is ignored while locked.
    main->OnWindowMessage(MainWindow::kMainHotKey);
    main->OnWindowMessage(MainWindow::kMainHotKey);
    main->OnWindowMessage(MainWindow::kQuickChatHotKey);
    main->OnWindowMessage(MainWindow::kQuickChatHotKey);
    QVERIFY(!QuickChatWidget::GetInstance()->isVisible());
    QVERIFY(!main->isVisible());
    QVERIFY(main->GetLoginDlg()->isHidden());
}

QObject* NewAppLockTest()
{
    // The class is defined only in this source file, so main() gets it through this function and
    // owns the result.
    return new AppLockTest;
}

#include "tst_applock.moc"
