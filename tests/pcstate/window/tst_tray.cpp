/*
 * Checks the tray icon, its menu and its click handling against the session state: signed out,
 * active, away or locked. The tests call the tray's handlers directly with an activation reason,
 * then read back the enabled menu entries, the visible windows or the icon's cache key. They share
 * one main window, so init() signs out and resets the service, the idle value and the session lock
 * before each test. Changes that depend on the service or on idle time are awaited with a timeout,
 * while locking and clicks have to take effect before the handler returns.
 */
#include "PcStateWindowTests.h"

#include "SavePicture.h"
#include "SessionFixture.h"
#include "TestTray.h"

#include "app/ChangeViewWidget.h"
#include "app/LoginDlg.h"
#include "app/MainWindow.h"
#include "app/TrayManager.h"
#include "platform/SessionEvents.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QtTest>

namespace {

// The enabled entries of the tray menu, separators left out, after the menu was asked for.
QStringList EnabledEntries(TrayManager* tray)
{
    tray->OnTrayAction(QSystemTrayIcon::Context);
    QStringList enabled;
    for (const QAction* action : tray->GetMenu()->actions())
        if (!action->isSeparator() && action->isEnabled())
            enabled.append(action->text());
    // The context request leaves the menu open. Hiding it here keeps later visibility checks, such
    // as the one in middleClickDoesNothing(), from seeing this menu.
    tray->GetMenu()->hide();
    return enabled;
}

} // namespace

class TrayTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuEntriesInOrder();
    void signedOut();
    void activeAndAway();
    void locked();
    void clicksOpenBothWindows_data();
    void clicksOpenBothWindows();
    void middleClickDoesNothing();
    void iconBackAfterEveryUnlock();
    void picturesLoad();

private:
    TrayManager* tray() const { return MainWindow::GetInstance()->GetTrayManager(); }
};

// Qt Test skips the test function when a check in init() fails, so no test runs on top of a
// session that could not be signed out.
void TrayTest::init()
{
    QVERIFY(SignOut());
    Service().reset();
    Service().setConfig(QStringLiteral("event"), {{"hold_ms", 50}});
    Idle().idle = 0;
    emit SessionEvents::Instance()->sig_SessionLock(false);
}

void TrayTest::cleanup()
{
    QVERIFY(SignOut());
}

void TrayTest::menuEntriesInOrder()
{
    QStringList entries;
    // Separators are listed as "-", so the comparison covers their position as well as the order
    // of the entries.
    for (const QAction* action : tray()->GetMenu()->actions())
        entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(entries, (QStringList{"Main Window", "Colleagues", "Conversations", "-", "Version", "Switch to lock mode",
                                   "Log out", "Quit"}));
}

void TrayTest::signedOut()
{
    QCOMPARE(tray()->CurrentState(), tis_signed_out);
    QCOMPARE(EnabledEntries(tray()), (QStringList{"Version", "Quit"}));
    QVERIFY(!tray()->GetTrayIcon()->toolTip().isEmpty());
    QVERIFY(tray()->GetTrayIcon()->toolTip().size() <= TrayManager::MaxTipLength);
}

void TrayTest::activeAndAway()
{
    QVERIFY(SignIn(0));
    QTRY_COMPARE_WITH_TIMEOUT(tray()->CurrentState(), tis_active, WaitMs);
    // Equal cache keys show that the icon is the very picture of the current state, without
    // comparing pixels. Presence text is awaited too, so the idle value changes only after the
    // sign-in has brought its first presence.
    QTRY_VERIFY_WITH_TIMEOUT(tray()->GetTrayIcon()->icon().cacheKey() == tray()->CurrentPicture().cacheKey() &&
                                 !PresenceTexts().isEmpty(),
                             WaitMs);
    QCOMPARE(EnabledEntries(tray()), (QStringList{"Main Window", "Colleagues", "Conversations", "Version",
                                                  "Switch to lock mode", "Log out", "Quit"}));
    Idle().idle = 600;
    QTRY_COMPARE_WITH_TIMEOUT(tray()->CurrentState(), tis_away, WaitMs);
    // The picture follows once the event server has answered.
    QTRY_COMPARE_WITH_TIMEOUT(tray()->GetTrayIcon()->icon().cacheKey(), tray()->CurrentPicture().cacheKey(), WaitMs);

    // EnabledEntries() hid the menu again, so it is opened anew for the saved picture.
    tray()->OnTrayAction(QSystemTrayIcon::Context);
    QVERIFY(tray()->GetMenu()->isVisible());
    QVERIFY(SavePicture(tray()->GetMenu(), QStringLiteral("traymenu")));
    tray()->GetMenu()->hide();
}

void TrayTest::locked()
{
    QVERIFY(SignIn(0));
    MainWindow* main = MainWindow::GetInstance();
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), WaitMs);
    main->OnStartAppLock();
    // Checked without waiting: state and icon must both have changed by the time OnStartAppLock()
    // returns.
    QCOMPARE(tray()->CurrentState(), tis_locked);
    QCOMPARE(tray()->GetTrayIcon()->icon().cacheKey(), tray()->CurrentPicture().cacheKey());
    QCOMPARE(EnabledEntries(tray()), (QStringList{"Version", "Log out", "Quit"}));
    // A double click brings the lock screen forward and nothing else.
    main->GetLoginDlg()->hide();
    tray()->OnTrayAction(QSystemTrayIcon::DoubleClick);
    QVERIFY(main->GetLoginDlg()->isVisible());
    QVERIFY(!main->isVisible());
    QVERIFY(!main->GetChangeView()->isVisible());
}

void TrayTest::clicksOpenBothWindows_data()
{
    QTest::addColumn<int>("reason");
    // The primary click is the icon's main action on Linux desktops.
    QTest::newRow("single click") << int(QSystemTrayIcon::Trigger);
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick);
}

void TrayTest::clicksOpenBothWindows()
{
    QFETCH(int, reason);
    QVERIFY(SignIn(0));
    MainWindow* main = MainWindow::GetInstance();
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), WaitMs);
    // Both windows are hidden first, so finding them visible afterwards proves that the click
    // opened them and not the sign-in.
    main->hide();
    main->GetChangeView()->hide();
    tray()->OnTrayAction(QSystemTrayIcon::ActivationReason(reason));
    QVERIFY(main->isVisible());
    QVERIFY(main->GetChangeView()->isVisible());
    // So does a click on a balloon.
    main->hide();
    main->GetChangeView()->hide();
    tray()->OnTrayBaloonClicked();
    QVERIFY(main->isVisible());
    QVERIFY(main->GetChangeView()->isVisible());
}

void TrayTest::middleClickDoesNothing()
{
    QVERIFY(SignIn(0));
    MainWindow* main = MainWindow::GetInstance();
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), WaitMs);
    main->hide();
    tray()->OnTrayAction(QSystemTrayIcon::MiddleClick);
    QVERIFY(!main->isVisible());
    QVERIFY(!tray()->GetMenu()->isVisible());
}

void TrayTest::iconBackAfterEveryUnlock()
{
    QVERIFY(SignIn(0));
    MainWindow* main = MainWindow::GetInstance();
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), WaitMs);
    for (int round = 0; round < 3; ++round) {
        // Cleared in each round, so the last comparison sees this round's calls alone. It expects
        // exactly one "show"; a second one, or a missing one in round two or three, fails the
        // test.
        ProgramTray().calls.clear();
        main->OnStartAppLock();
        QVERIFY(main->IsAppLocked());
        // The lock shows in the icon; the icon itself stays.
        QVERIFY(!ProgramTray().calls.contains(QStringLiteral("hide")));
        main->Unlock();
        QVERIFY(!main->IsAppLocked());
        QCOMPARE(ProgramTray().calls, QStringList{QStringLiteral("show")});
    }
}

void TrayTest::picturesLoad()
{
    for (int state = 0; state < tis_count; ++state) {
        const QIcon picture = TrayManager::Picture(TrayIconState(state));
        QVERIFY2(!picture.isNull(), QByteArray::number(state));
        // Each state needs a 16 and a 32 pixel picture, in this order and with no further size.
        QCOMPARE(picture.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
    }
}

// The caller owns the returned test object.
QObject* NewTrayTest()
{
    return new TrayTest;
}

#include "tst_tray.moc"
