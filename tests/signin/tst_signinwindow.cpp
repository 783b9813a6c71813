/*
 * Drives the sign-in window through its own fields and buttons and checks the messages it shows,
 * the requests that reach the loopback service and the values left in the stored configuration. A
 * typical test makes a window, prepares the service or the configuration, sets up a BoxAnswerer to
 * answer and record message boxes, clicks the button and waits. FreshSignInWindow() serves the
 * typed sign-ins, while FirstWindowOfProcess() keeps the stored values and allows the automatic
 * sign-in that belongs to a program start. The configuration, the service and the main window
 * outlive each test, so init() signs out first and cleanup() restores the login kind and the lock
 * time.
 */
#include "SignInTests.h"

#include "SessionFixture.h"

#include "app/HeadWidget.h"
#include "app/LoginDlg.h"
#include "app/MainWindow.h"
#include "app/TrayManager.h"
#include "common/foundation/AutostartEntry.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/GlobalConfig.h"
#include "common/foundation/UserConfig.h"
#include "common/session/TeamPool.h"
#include "common/widgets/MsgBox.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QtTest>

namespace {

int TokenRequests()
{
    // Counts the POSTs to the sign-in server whatever their path. Zero shows that an attempt was
    // stopped before any credentials were sent.
    return Service().requests(ServiceRole::Auth, "POST").size();
}

QCheckBox* AutoBox(LoginDlg* dialog)
{
    return dialog->findChild<QCheckBox*>(QStringLiteral("autoCheckBox_"));
}

// Stores what an earlier automatic sign-in leaves behind.
void StoreAutomaticSignIn(const QString& token)
{
    // Called after FreshSignInWindow(), so that the values are in place for the attempt that
    // follows. A window that should act on them by itself has to come from FirstWindowOfProcess().
    GlobalConfig* config = GetGlobalConfig();
    config->SetId(QStringLiteral("demo"));
    config->SetToken(token);
    config->SetAutoLogin(true);
}

// Signs in with automatic sign-in on, then drops the session the way a network failure does, which
// keeps the stored refresh token.
bool LeaveValidAutomaticSignIn()
{
    LoginDlg* dialog = FreshSignInWindow();
    if (!dialog)
        return false;
    // Without the tick a successful sign-in leaves no stored token, and there would be nothing for
    // the automatic start to use.
    AutoBox(dialog)->setChecked(true);
    BoxAnswerer answers;
    if (!SignInByTyping(dialog))
        return false;
    auto* notice = new CustomEventNotify;
    notice->reason = nr_network_failed;
    QCoreApplication::postEvent(MainWindow::GetInstance(), notice);
    // Waits for the end of the session and then for the answered message, so that no box is left
    // open over the window the caller goes on with. The second wait refers to answers, which lives
    // until the return.
    return QTest::qWaitFor([] { return !MainWindow::GetInstance()->IsSessionStarted(); }, WaitMs) &&
           QTest::qWaitFor([&answers] { return !answers.texts.isEmpty(); }, WaitMs);
}

// A new sign-in window as at the start of a process, with the stored values left as they are.
LoginDlg* FirstWindowOfProcess()
{
    MainWindow* main = MainWindow::GetInstance();
    if (LoginDlg* old = main->GetLoginDlg())
        old->hide();
    // Must be set before ShowLogin(): later windows of the same process do not sign in by
    // themselves, and this makes the next one count as the first again.
    LoginDlg::SetFirstShowPending(true);
    main->ShowLogin();
    return main->GetLoginDlg();
}

} // namespace

class TestSignInWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void inputMessages_data();
    void inputMessages();
    void windowReplacedUnderItsMessage_data();
    void windowReplacedUnderItsMessage();
    void sessionResults_data();
    void sessionResults();
    void refusedRefreshToken();
    void maintenanceNotice();
    void unreachableService();
    void fullSignIn();
    void startAtLogOnFollowsTheStoredValue_data();
    void startAtLogOnFollowsTheStoredValue();
    void automaticStart();
    void lockAtStartAndUnlock();

private:
    // Carries the edition's kind from init() to cleanup(). init() overwrites the initial 2 before
    // a test can use it.
    int loginKind_ = 2;
};

void TestSignInWindow::init()
{
    // Read before every row, because inputMessages() puts a kind of its own into the shared
    // edition configuration.
    loginKind_ = GetEditionConfig()->loginKind;
    QVERIFY(SignOut());
}

void TestSignInWindow::cleanup()
{
    // Runs after failed rows as well, so neither a changed login kind nor the lock time set by
    // lockAtStartAndUnlock() reaches the next test.
    GetEditionConfig()->loginKind = loginKind_;
    if (UserConfig* account = CreateUserConfig(QStringLiteral("demo")))
        account->SetAutoLockTime(0);
}

void TestSignInWindow::inputMessages_data()
{
    // The rows follow the order of the checks: an empty identifier first, then its format, then
    // the password. Each expects one message and the focus in the field that needs correcting.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("id kind, empty id") << 2 << ""
                                       << "demo"
                                       << "please enter your id."
                                       << "emailEdit_";
    // Spaces alone count as empty, so the message is the same as for no text at all.
    QTest::newRow("id kind, spaces only") << 2 << "   "
                                          << "demo"
                                          << "please enter your id."
                                          << "emailEdit_";
    QTest::newRow("employee kind, empty id") << 1 << ""
                                             << "x"
                                             << "please enter your employee id."
                                             << "emailEdit_";
    QTest::newRow("e-mail kind, empty id") << 0 << ""
                                           << "x"
                                           << "please enter your email address."
                                           << "emailEdit_";
    // The e-mail kind wants both an at sign and a full stop. This text lacks the full stop, the
    // next one the at sign.
    QTest::newRow("e-mail kind, no full stop") << 0 << "demo@example"
                                               << "x"
                                               << "This email format is incorrect."
                                               << "emailEdit_";
    QTest::newRow("e-mail kind, no at sign") << 0 << "demo.example"
                                             << "x"
                                             << "This email format is incorrect."
                                             << "emailEdit_";
    // The same text that fails as an e-mail passes here. The empty password shows it: the attempt
    // gets as far as the next check and stops there.
    QTest::newRow("id kind, any text passes the format") << 2 << "demo@example"
                                                         << ""
                                                         << "please enter your password."
                                                         << "passwordEdit_";
    // The spaces around the identifier do no harm, but a password made of spaces counts as
    // missing.
    QTest::newRow("password of spaces") << 2 << " demo "
                                        << "   "
                                        << "please enter your password."
                                        << "passwordEdit_";
}

void TestSignInWindow::inputMessages()
{
    QFETCH(int, kind);
    QFETCH(QString, id);
    QFETCH(QString, password);
    QFETCH(QString, focus);
    // Set before the window is made, so that it is built and checked under the kind of this row.
    GetEditionConfig()->loginKind = kind;
    LoginDlg* dialog = FreshSignInWindow();
    QVERIFY(dialog);
    Field(dialog, "emailEdit_")->setText(id);
    Field(dialog, "passwordEdit_")->setText(password);
    BoxAnswerer answers;
    QTest::mouseClick(Button(dialog, "loginButton_"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(answers.texts.size(), 1, WaitMs);
    QTEST(answers.texts.first(), "message");
    // The mistake is found in the window itself, so nothing may have been sent.
    QCOMPARE(TokenRequests(), 0);
    QVERIFY(Button(dialog, "loginButton_")->isEnabled());
    // focusWidget() is null when nothing in the window has the focus. The empty name then fails
    // the comparison instead of crashing the test.
    QCOMPARE(dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString(), focus);
}

// A message of the sign-in window runs a nested event loop, in which the window may be put away and
// the tray icon bring a new one in its place: the message goes with the old one.
void TestSignInWindow::windowReplacedUnderItsMessage_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("reachable");
    // The rows reach their message at different points: the first two before anything is sent, the
    // third when the service cannot be reached, the last after the service has refused the
    // password. The window must survive being replaced at each of them.
    QTest::newRow("empty id") << ""
                              << "demo" << true;
    QTest::newRow("no password") << "demo"
                                 << "" << true;
    QTest::newRow("service unreachable") << "demo"
                                         << "demo" << false;
    QTest::newRow("wrong password") << "demo"
                                    << "wrong" << true;
}

void TestSignInWindow::windowReplacedUnderItsMessage()
{
    QFETCH(QString, id);
    QFETCH(QString, password);
    QFETCH(bool, reachable);
    GetEditionConfig()->loginKind = 2;
    // A QPointer turns null when the dialog is destroyed, which is how the test learns that the
    // old window is gone.
    QPointer<LoginDlg> dialog = FreshSignInWindow();
    QVERIFY(dialog);
    Field(dialog, "emailEdit_")->setText(id);
    Field(dialog, "passwordEdit_")->setText(password);
    const quint16 port = Service().service().port();
    if (!reachable)
        Service().service().stop();
    MainWindow* main = MainWindow::GetInstance();
    // Runs while the message is open, with the click below still on the call stack. The window is
    // hidden first, so that the tray click has to bring one back. The QPointer is copied into the
    // callback and follows the dialog as well.
    WhenBoxShows([dialog, main](MsgBox*) {
        dialog->hide();
        emit main->GetTrayManager()->GetTrayIcon()->activated(QSystemTrayIcon::Trigger);
    });
    // The message goes with the window it was shown over.
    QTest::mouseClick(Button(dialog, "loginButton_"), Qt::LeftButton);
    const bool gone = QTest::qWaitFor([dialog] { return !dialog; }, WaitMs);
    // The service is started again before the result is checked. A failing QVERIFY(gone) would
    // otherwise leave it stopped for the tests after this one.
    if (!reachable)
        QVERIFY(Service().service().start(port));
    QVERIFY(gone);
    QTRY_VERIFY_WITH_TIMEOUT(main->GetLoginDlg() && main->GetLoginDlg()->isVisible(), WaitMs);
    QVERIFY(!main->IsSessionStarted());
    // The new window has to be ready for use and must not inherit the busy state of the attempt
    // that was under way.
    QVERIFY(Button(main->GetLoginDlg(), "loginButton_")->isEnabled());
}

void TestSignInWindow::sessionResults_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("signedIn");
    // Read in two ways by the test: after a sign-in it says whether any token is stored, after a
    // failure whether the earlier one is still there.
    QTest::addColumn<bool>("tokenStored");
    QTest::addColumn<bool>("autoLoginStored");
    // Every row starts with a token and automatic sign-in stored by an earlier run.
    QTest::newRow("0, automatic") << ""
                                  << "demo" << true << "" << true << true << true;
    // Signing in by hand with the box not ticked ends an earlier automatic sign-in: both the token
    // and the flag are cleared.
    QTest::newRow("0, manual") << ""
                               << "demo" << false << "" << true << false << false;
    // A wrong password removes the stored token but leaves the automatic sign-in flag on, so the
    // last two columns differ.
    QTest::newRow("10 clears the token") << ""
                                         << "wrong" << false << "the ID or password is incorrect." << false << false
                                         << true;
    // A refusal of the client says nothing about the member's credentials, and the stored token
    // stays.
    QTest::newRow("12 keeps it") << "clients"
                                 << "demo" << false << "Invalid Client." << false << true << true;
    QTest::newRow("other keeps it") << "500"
                                    << "demo" << false << "You can not connect to the server with an unknown error."
                                    << false << true << true;
}

void TestSignInWindow::sessionResults()
{
    QFETCH(QString, setup);
    QFETCH(QString, password);
    QFETCH(bool, automatic);
    QFETCH(bool, signedIn);
    QFETCH(bool, tokenStored);
    QFETCH(bool, autoLoginStored);
    LoginDlg* dialog = FreshSignInWindow();
    QVERIFY(dialog);
    // Stored after the window is made and before the click, so every row has an earlier token to
    // keep, replace or clear.
    StoreAutomaticSignIn(QStringLiteral("earlier-token"));
    // Leaves the service with a single client that is not the program's own, so it refuses the
    // program with code 12.
    if (setup == QLatin1String("clients"))
        Service().setState(QStringLiteral("clients"), QJsonArray{QJsonObject{{"id", "other"}, {"secret", "x"}}});
    if (setup == QLatin1String("500")) {
        ServiceFault fault;
        fault.status = 500;
        fault.body = "{}";
        Service().service().setFault(ServiceRole::Auth, "POST", QStringLiteral("/oauth2/token"), fault);
    }
    // Set for every row, so that the result does not depend on how the window showed the box at
    // first.
    AutoBox(dialog)->setChecked(automatic);

    BoxAnswerer answers;
    Field(dialog, "emailEdit_")->setText(QStringLiteral("demo"));
    Field(dialog, "passwordEdit_")->setText(password);
    QTest::mouseClick(Button(dialog, "loginButton_"), Qt::LeftButton);
    MainWindow* main = MainWindow::GetInstance();
    if (signedIn) {
        QTRY_VERIFY_WITH_TIMEOUT(main->IsSessionStarted(), WaitMs);
        QVERIFY(answers.texts.isEmpty());
        QCOMPARE(GetGlobalConfig()->GetToken().isEmpty(), !tokenStored);
        // Holds for both successful rows: by hand the token is now empty, with automatic sign-in
        // it is a new one.
        QVERIFY(GetGlobalConfig()->GetToken() != QLatin1String("earlier-token"));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(answers.texts.size(), 1, WaitMs);
        QTEST(answers.texts.first(), "message");
        QVERIFY(!main->IsSessionStarted());
        QCOMPARE(GetGlobalConfig()->GetToken() == QLatin1String("earlier-token"), tokenStored);
        // After a failure the member must be able to try again in the same window.
        QVERIFY(Button(dialog, "loginButton_")->isEnabled());
    }
    QCOMPARE(GetGlobalConfig()->GetId(), QStringLiteral("demo"));
    // The flag follows the tick box after a successful sign-in and stays on after a failed one.
    // With a wrong password, for example, the token is gone but the flag is still true.
    QCOMPARE(GetGlobalConfig()->GetAutoLogin(), autoLoginStored);
    QVERIFY(GetGlobalConfig()->GetData().isEmpty()); // this edition keeps no password
}

void TestSignInWindow::refusedRefreshToken()
{
    // Called for its reset, not for the window: the values are stored afterwards, and the next
    // window has to find them.
    QVERIFY(FreshSignInWindow());
    StoreAutomaticSignIn(QStringLiteral("refused-token"));
    // Has to exist before the window does, because the automatic sign-in starts without a click.
    BoxAnswerer answers;
    LoginDlg* dialog = FirstWindowOfProcess();
    QVERIFY(dialog);
    // The automatic start: the stored identifier, no password field, the refresh token sent.
    QCOMPARE(Field(dialog, "emailEdit_")->text(), QStringLiteral("demo"));
    QVERIFY(!Field(dialog, "passwordEdit_")->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(answers.texts, QStringList{"Session is expired. Retry login."}, WaitMs);
    // One request: the refused token is not tried a second time.
    QCOMPARE(TokenRequests(), 1);
    // The window falls back to signing in by hand. The box is no longer ticked and the password
    // field, hidden during the automatic attempt, is shown again.
    QVERIFY(!AutoBox(dialog)->isChecked());
    QVERIFY(Field(dialog, "passwordEdit_")->isVisible());
    // The stored values stay until the next successful sign-in.
    QCOMPARE(GetGlobalConfig()->GetToken(), QStringLiteral("refused-token"));
    QVERIFY(GetGlobalConfig()->GetAutoLogin());
}

void TestSignInWindow::maintenanceNotice()
{
    LoginDlg* dialog = FreshSignInWindow();
    QVERIFY(dialog);
    Service().setState(QStringLiteral("maintenance"), QJsonObject{{"message", "Back at nine."}});
    Field(dialog, "emailEdit_")->setText(QStringLiteral("demo"));
    Field(dialog, "passwordEdit_")->setText(QStringLiteral("demo"));
    BoxAnswerer answers;
    QTest::mouseClick(Button(dialog, "loginButton_"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(answers.texts.size(), 1, WaitMs);
    // Only the end is compared: the service's own words must stand on the last line, whatever text
    // comes before them.
    QVERIFY(answers.texts.first().endsWith(QLatin1String("\nBack at nine.")));
    // The notice stops the attempt before the password leaves the program.
    QCOMPARE(TokenRequests(), 0);
    QVERIFY(Field(dialog, "emailEdit_")->isEnabled());
    QVERIFY(Button(dialog, "loginButton_")->isEnabled());
}

void TestSignInWindow::unreachableService()
{
    LoginDlg* dialog = FreshSignInWindow();
    QVERIFY(dialog);
    // Read while the service is up, to start it on the same port at the end of the test.
    const quint16 port = Service().service().port();
    Service().service().stop();
    Field(dialog, "emailEdit_")->setText(QStringLiteral("demo"));
    Field(dialog, "passwordEdit_")->setText(QStringLiteral("demo"));
    BoxAnswerer answers;
    QTest::mouseClick(Button(dialog, "loginButton_"), Qt::LeftButton);
    // A failed server list lets the sign-in go on; the reachability test then stops it.
    QTRY_COMPARE_WITH_TIMEOUT(answers.texts, QStringList{"Can not connect to server."}, WaitMs);
    QVERIFY(!MainWindow::GetInstance()->IsSessionStarted());
    QVERIFY(Button(dialog, "loginButton_")->isEnabled() && Field(dialog, "passwordEdit_")->isVisible());
    QVERIFY(Service().service().start(port));
}

void TestSignInWindow::fullSignIn()
{
    LoginDlg* dialog = FreshSignInWindow();
    QVERIFY(dialog);
    SavePicture(dialog, QStringLiteral("sign-in"));
    BoxAnswerer answers;
    // The spaces around the identifier are there on purpose: the user id checked below must come
    // out as "demo".
    QVERIFY(SignInByTyping(dialog, QStringLiteral("  demo "), QStringLiteral("demo")));
    MainWindow* main = MainWindow::GetInstance();
    QCOMPARE(main->GetUserId(), QStringLiteral("demo"));
    // The main window, the member's name and the event thread arrive one after another once the
    // session has begun, so each is waited for rather than read at once.
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), WaitMs);
    QVERIFY(!dialog->isVisible());
    QVERIFY(TeamPool::GetInstance()->HasTeam(10));
    HeadWidget* head = HeadWidget::GetInstance();
    QTRY_COMPARE_WITH_TIMEOUT(head->GetMyName(), QStringLiteral("Demo User"), WaitMs);
    QCOMPARE(head->GetMyUserIndex(), SessionFixture::DemoUser);
    QVERIFY(head->GetMyTeams().contains(10));
    QTRY_VERIFY_WITH_TIMEOUT(head->HasEventThread(), WaitMs);
    QVERIFY(head->IsLogOutEnabled());
    QVERIFY(head->GetFeedWidget());
    QVERIFY(main->GetChangeView() && main->GetNotifyWidget());
    QVERIFY(GetUserConfig());
    QCOMPARE(Service().requests(ServiceRole::Event, "GET").size() > 0, true); // the event configuration
    // A sign-in that goes well shows no message at any point.
    QVERIFY(answers.texts.isEmpty());
    SavePicture(main, QStringLiteral("main-window"));
}

void TestSignInWindow::startAtLogOnFollowsTheStoredValue_data()
{
    // An invalid QVariant stands for a key that was never written, which differs from a stored
    // false: the first expects the entry, the second does not.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("entry");
    QTest::newRow("fresh installation") << QVariant() << true;
    QTest::newRow("on") << QVariant(true) << true;
    QTest::newRow("off") << QVariant(false) << false;
}

// What the settings box shows (absent reads on) is what happens at the next log-on.
void TestSignInWindow::startAtLogOnFollowsTheStoredValue()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, entry);
    LoginDlg* dialog = FreshSignInWindow();
    QVERIFY(dialog);
    GlobalConfig* config = GetGlobalConfig();
    const QString path = AutostartEntryPath(config->applicationName());
    // The key is written only for a valid value. Writing a default here would turn the fresh
    // installation into the "on" row.
    if (stored.isValid())
        config->WriteBool(QStringLiteral("Option"), QStringLiteral("AutoRunOnBoot"), stored.toBool());
    // The opposite of what should be there afterwards.
    if (entry)
        QVERIFY(RemoveAutostartEntry(config->applicationName()));
    else
        QVERIFY(WriteAutostartEntry(config->applicationName(), QStringLiteral("/bin/true")));
    // The sign-in is what brings the entry into line with the setting. Because the opposite state
    // was set up before, an entry left untouched would fail the next check.
    QVERIFY(SignInByTyping(dialog));
    QCOMPARE(QFile::exists(path), entry);
    // The next check reads the file through a QSettings of its own, so pending changes have to be
    // written out first.
    QVERIFY(config->Flush());
    // The sign-in acts on the default without storing it: a key that was absent must still be
    // absent.
    QCOMPARE(QSettings(config->fileName(), QSettings::IniFormat).contains(QStringLiteral("Option/AutoRunOnBoot")),
             stored.isValid());
    // The key and the entry would outlast this row, so both are removed for the tests that follow.
    config->RemoveKey(QStringLiteral("Option"), QStringLiteral("AutoRunOnBoot"));
    RemoveAutostartEntry(config->applicationName());
}

void TestSignInWindow::automaticStart()
{
    QVERIFY(LeaveValidAutomaticSignIn());
    // Later shows of the same process never sign in by themselves; the view offers another account.
    MainWindow* main = MainWindow::GetInstance();
    LoginDlg* later = main->GetLoginDlg();
    QVERIFY(later && later->isVisible());
    QVERIFY(Button(later, "accountButton_")->isVisible());
    QVERIFY(!Field(later, "passwordEdit_")->isVisible());
    QVERIFY(!Field(later, "emailEdit_")->isEnabled());

    // The sign-in that prepared this test has already sent requests, so the automatic one is
    // measured as a difference: from 1 before to 2 after, for example.
    const int before = TokenRequests();
    LoginDlg* first = FirstWindowOfProcess();
    QVERIFY(first);
    QTRY_VERIFY_WITH_TIMEOUT(main->IsSessionStarted() && TeamPool::GetInstance()->HasTeams(), WaitMs);
    QCOMPARE(TokenRequests(), before + 1);
    // The body of the latest request shows that the stored token was used and not a password.
    QCOMPARE(QString::fromUtf8(Service().requests(ServiceRole::Auth, "POST").last().body).contains("refresh_token"),
             true);
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), WaitMs);
    QVERIFY(GetGlobalConfig()->GetAutoLogin());
}

void TestSignInWindow::lockAtStartAndUnlock()
{
    QVERIFY(LeaveValidAutomaticSignIn());
    // Set before the window is made, because the lock has to be in force when the automatic
    // sign-in ends. cleanup() sets it back to 0.
    CreateUserConfig(QStringLiteral("demo"))->SetAutoLockTime(5);
    LoginDlg* dialog = FirstWindowOfProcess();
    QVERIFY(dialog);
    MainWindow* main = MainWindow::GetInstance();
    QTRY_VERIFY_WITH_TIMEOUT(main->IsSessionStarted() && TeamPool::GetInstance()->HasTeams(), WaitMs);
    // The session runs and its teams are loaded while the program is locked. The sign-in window
    // serves as the lock screen and the main window stays hidden.
    QVERIFY(main->IsAppLocked());
    QVERIFY(dialog->IsAppLockMode() && dialog->isVisible());
    QVERIFY(!main->isVisible());
    QCOMPARE(Button(dialog, "loginButton_")->text(), QStringLiteral("Unlock"));
    QVERIFY(Button(dialog, "menuBtn_")->isVisible());
    QVERIFY(!Field(dialog, "emailEdit_")->isEnabled());
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("appLockText_"))->text(),
             QStringLiteral("The application is locked"));
    SavePicture(dialog, QStringLiteral("lock-screen"));

    // Kept for comparison with the state after the wrong password.
    const QString token = GetGlobalConfig()->GetToken();
    BoxAnswerer answers;
    Field(dialog, "passwordEdit_")->setText(QStringLiteral("wrong"));
    QTest::mouseClick(Button(dialog, "loginButton_"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(answers.texts, QStringList{"the ID or password is incorrect."}, WaitMs);
    // A wrong password at the lock gives the same message as at sign-in, but it costs nothing: the
    // lock stays, and the stored token is kept, where sessionResults() expects it to be cleared.
    QVERIFY(main->IsAppLocked() && dialog->IsAppLockMode());
    QCOMPARE(GetGlobalConfig()->GetToken(), token);
    QVERIFY(GetGlobalConfig()->GetAutoLogin());

    Field(dialog, "passwordEdit_")->setText(QStringLiteral("demo"));
    QTest::mouseClick(Button(dialog, "loginButton_"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!main->IsAppLocked(), WaitMs);
    QVERIFY(main->IsSessionStarted());
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), WaitMs);
    QVERIFY(!dialog->isVisible());
    // Still the one text from the wrong password, so the successful unlock added none.
    QCOMPARE(answers.texts.size(), 1);
}

// Other files cannot see the class and get the test here. The object has no parent, so the caller
// owns it.
QObject* NewSignInWindowTest()
{
    return new TestSignInWindow;
}

#include "tst_signinwindow.moc"
