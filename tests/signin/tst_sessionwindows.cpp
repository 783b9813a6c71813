#include "SignInTests.h"

#include "SessionFixture.h"
#include "TestTray.h"

#include "app/ChangeViewWidget.h"
#include "app/HeadWidget.h"
#include "app/LoginDlg.h"
#include "app/MainWindow.h"
#include "app/TrayManager.h"
#include "common/session/TeamPool.h"
#include "directory/DepartmentDlg.h"
#include "directory/DepartmentTree.h"
#include "directory/ProfileEditWidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

constexpr quint64 SharedTeam = 10; // demo (1001) and mina (1002) both belong to it
constexpr quint64 Mina = 1002;

// The visible top-level windows other than the main window and the sign-in window.
QList<QPointer<QWidget>> OpenWindows()
{
    MainWindow* main = MainWindow::GetInstance();
    QList<QPointer<QWidget>> open;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window != main && window != main->GetLoginDlg())
            open << window;
    return open;
}

template<class Window>
Window* TopLevel()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<Window*>(window))
            return found;
    return nullptr;
}

QString Describe(const QList<QPointer<QWidget>>& windows)
{
    QStringList names;
    for (const QPointer<QWidget>& window : windows)
        if (window)
            names << QStringLiteral("%1 \"%2\"")
                         .arg(QLatin1String(window->metaObject()->className()), window->windowTitle());
    return names.join(QStringLiteral(", "));
}

} // namespace

class TestSessionWindows : public QObject
{
    Q_OBJECT
private slots:
    void windowsEndWithTheirSession_data();
    void windowsEndWithTheirSession();
    void signInWindowWithoutTray_data();
    void signInWindowWithoutTray();
    void trayBringsBackSignInWindow_data();
    void trayBringsBackSignInWindow();
    void cleanup() { ProgramTray().available = true; }
};

// What the tray would bring back goes down into the task bar where there is no tray (closing the
// sign-in window there ends the program: TestQuitWithoutTray).
void TestSessionWindows::signInWindowWithoutTray_data()
{
    QTest::addColumn<bool>("tray");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("hidden"); // else minimised
    QTest::newRow("close, tray") << true << false << true;
    QTest::newRow("escape, tray") << true << true << true;
    QTest::newRow("escape, no tray") << false << true << false;
}

void TestSessionWindows::signInWindowWithoutTray()
{
    QFETCH(bool, tray);
    QFETCH(bool, escape);
    QFETCH(bool, hidden);
    QPointer<LoginDlg> dialog = FreshSignInWindow();
    QVERIFY(dialog && dialog->isVisible());
    ProgramTray().available = tray;
    if (escape)
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(Button(dialog, "closeButton_"), Qt::LeftButton);
    QVERIFY(dialog);
    if (hidden) {
        QVERIFY(dialog->isHidden());
    } else {
        QTRY_VERIFY(dialog->isMinimized());
        QVERIFY(!dialog->isHidden());
        dialog->showNormal();
    }
}

// Signed out, the sign-in window put away into the tray comes back from the tray icon: it is the only
// way back to the program.
void TestSessionWindows::trayBringsBackSignInWindow_data()
{
    QTest::addColumn<bool>("afterLogOut"); // else the window of a fresh start
    QTest::addColumn<bool>("escape");      // else its close button
    QTest::addColumn<int>("activation");
    QTest::newRow("start, close, click") << false << false << int(QSystemTrayIcon::Trigger);
    QTest::newRow("start, escape, double-click") << false << true << int(QSystemTrayIcon::DoubleClick);
    QTest::newRow("log-out, close, click") << true << false << int(QSystemTrayIcon::Trigger);
    QTest::newRow("log-out, escape, double-click") << true << true << int(QSystemTrayIcon::DoubleClick);
}

void TestSessionWindows::trayBringsBackSignInWindow()
{
    QFETCH(bool, afterLogOut);
    QFETCH(bool, escape);
    QFETCH(int, activation);
    MainWindow* main = MainWindow::GetInstance();
    QPointer<LoginDlg> dialog = FreshSignInWindow();
    QVERIFY(dialog && dialog->isVisible());
    if (afterLogOut) {
        QVERIFY(SignInByTyping(dialog));
        BoxAnswerer boxes;
        QVERIFY(SignOut());
        QTRY_VERIFY_WITH_TIMEOUT(main->GetLoginDlg() && main->GetLoginDlg()->isVisible(), WaitMs);
        dialog = main->GetLoginDlg();
    }
    if (escape)
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(Button(dialog, "closeButton_"), Qt::LeftButton);
    QVERIFY(!dialog || dialog->isHidden());

    emit main->GetTrayManager()->GetTrayIcon()->activated(QSystemTrayIcon::ActivationReason(activation));
    QTRY_VERIFY_WITH_TIMEOUT(main->GetLoginDlg() && main->GetLoginDlg()->isVisible(), WaitMs);
    QVERIFY(!main->GetLoginDlg()->IsAppLockMode());
    QVERIFY(!main->IsSessionStarted());
}

// The windows the head bar, the directory and the tray open for one member are gone when the next
// member signs in, and nothing is sent in the first member's name any more.
void TestSessionWindows::windowsEndWithTheirSession_data()
{
    QTest::addColumn<bool>("locked");
    QTest::newRow("on screen") << false;
    // Logged out from the lock screen: the windows the lock hid must not come back at the next unlock.
    QTest::newRow("behind the lock") << true;
}

void TestSessionWindows::windowsEndWithTheirSession()
{
    QFETCH(bool, locked);
    QVERIFY(SignInByTyping(FreshSignInWindow()));
    MainWindow* main = MainWindow::GetInstance();
    HeadWidget* head = HeadWidget::GetInstance();
    QTRY_VERIFY_WITH_TIMEOUT(head->GetFeedWidget() && main->GetChangeView(), WaitMs);
    const QString firstToken = Norvaneapi::GetAccessToken();
    QVERIFY(!firstToken.isEmpty());

    // Boxes the opening asks do not hold the test up.
    auto opening = std::make_unique<BoxAnswerer>();
    // The head bar's windows.
    head->OnOptionAction();
    head->OnSearchWidgetAction();
    head->OnFilesAction();
    head->ShowProfileEdit();
    // The directory's: a colleague's card.
    head->OnDepartmentViewAction();
    DepartmentDlg* directory = main->GetChangeView()->GetDepartmentDlg();
    QTRY_VERIFY_WITH_TIMEOUT(directory->Tree()->FindUserItem(SharedTeam, Mina), WaitMs);
    directory->Tree()->clearSelection();
    directory->Tree()->FindUserItem(SharedTeam, Mina)->setSelected(true);
    directory->OnProfileAction();
    // The tray's version window and its menu.
    head->OnVersionAction();
    // The notification panel goes away when another window takes the focus, so it opens last.
    head->OnNotifyAction();
    TrayManager* tray = main->GetTrayManager();
    tray->OnTrayAction(QSystemTrayIcon::Context);
    QVERIFY(tray->GetMenu()->isVisible());

    QPointer<ProfileEditWidget> editor = TopLevel<ProfileEditWidget>();
    QVERIFY(editor);
    // The member has typed into her profile and not saved it.
    QTRY_VERIFY_WITH_TIMEOUT(!editor->GetUserInfos().isEmpty(), WaitMs);
    editor->GetPhoneEdit()->setText(QStringLiteral("02-555-9999"));
    const QList<QPointer<QWidget>> opened = OpenWindows();
    QVERIFY2(opened.size() >= 9, qPrintable(Describe(opened)));

    opening.reset();
    if (locked) {
        main->OnStartAppLock();
        QTRY_VERIFY_WITH_TIMEOUT(main->IsAppLocked() && OpenWindows().isEmpty(), WaitMs);
    }
    BoxAnswerer boxes;
    head->OnLogOutAction();
    QTRY_VERIFY_WITH_TIMEOUT(!main->IsSessionStarted() && main->GetLoginDlg() && main->GetLoginDlg()->isVisible(),
                             WaitMs);
    QVERIFY2(OpenWindows().isEmpty(), qPrintable(Describe(OpenWindows())));

    Service().service().clearRequests();
    QVERIFY(SignInByTyping(main->GetLoginDlg(), QStringLiteral("mina")));
    QTRY_VERIFY_WITH_TIMEOUT(head->GetFeedWidget(), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(head->GetMyUserIndex(), Mina, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!editor, WaitMs);
    if (locked) {
        main->OnStartAppLock();
        QVERIFY(main->IsAppLocked());
        main->Unlock();
    }
    for (const QPointer<QWidget>& window : opened)
        QVERIFY2(!window || !window->isVisible(), qPrintable(Describe({window})));
    // No box told of anything cancelled.
    QCOMPARE(boxes.texts, QStringList());

    for (const RecordedRequest& request : Service().service().requests()) {
        QVERIFY2(!request.headers.value("authorization").contains(firstToken.toUtf8()),
                 request.method + ' ' + request.path);
        QVERIFY2(!(request.method == "PUT" && request.path == "/v1/user"), request.body.constData());
    }
    QVERIFY(SignOut());
}

QObject* NewSessionWindowsTest()
{
    return new TestSessionWindows;
}

// Ends the program's event loop, after which the loopback service lets every poll go: it runs last.
class TestQuitWithoutTray : public QObject
{
    Q_OBJECT
private slots:
    void closingSignInWindowEndsProgram();
    void cleanup() { ProgramTray().available = true; }
};

void TestQuitWithoutTray::closingSignInWindowEndsProgram()
{
    QPointer<LoginDlg> dialog = FreshSignInWindow();
    QVERIFY(dialog && dialog->isVisible());
    ProgramTray().available = false;
    // The program's own event loop, as main runs it: the close must end it.
    QTimer bound;
    bound.setSingleShot(true);
    connect(&bound, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    bound.start(WaitMs);
    QTimer::singleShot(0, dialog, [&dialog] { QTest::mouseClick(Button(dialog, "closeButton_"), Qt::LeftButton); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(bound.isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog, WaitMs);
    QVERIFY(!MainWindow::GetInstance()->GetLoginDlg());
}

QObject* NewQuitWithoutTrayTest()
{
    return new TestQuitWithoutTray;
}

#include "tst_sessionwindows.moc"
