/*
 * Runs the groups of sign-in tests one after another in a single process against a loopback
 * service, and holds the helpers for signing in and out. main starts the service before it first
 * asks for the main window, then adds up the failures of all groups. The helpers work on one
 * shared MainWindow and one service, so FreshSignInWindow signs out, resets the service and clears
 * the configuration before it shows the sign-in window.
 */
#include "ProgramTestSetup.h"
#include "SignInTests.h"

#include "SessionFixture.h"

#include "app/ConnectionProbe.h"
#include "app/HeadWidget.h"
#include "app/LoginDlg.h"
#include "app/MainWindow.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/GlobalConfig.h"
#include "common/foundation/Log.h"
#include "common/session/TeamPool.h"
#include "common/widgets/MsgBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

SessionFixture& Service()
{
    static SessionFixture fixture;
    return fixture;
}

QLineEdit* Field(LoginDlg* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QLatin1String(name));
}

QPushButton* Button(LoginDlg* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(QLatin1String(name));
}

bool SignOut()
{
    MainWindow* main = MainWindow::GetInstance();
    if (!main->IsSessionStarted())
        return true;
    BoxAnswerer answers;
    main->StartLogOut(2);
    // Both conditions are needed: the session can be over before the sign-in window exists, and
    // FreshSignInWindow uses that window next.
    return QTest::qWaitFor([main] { return !main->IsSessionStarted() && main->GetLoginDlg(); }, WaitMs);
}

LoginDlg* FreshSignInWindow()
{
    if (!SignOut())
        return nullptr;
    Service().reset();
    Service().setConfig(QStringLiteral("event"),
                        QJsonObject{{"version", "v3"}, {"lp_idle_time", 1}, {"lp_wait_timeout", 1}, {"hold_ms", 100}});
    CreateGlobalConfig()->Clear();
    MainWindow* main = MainWindow::GetInstance();
    if (LoginDlg* old = main->GetLoginDlg())
        old->hide();
    main->ShowLogin();
    return main->GetLoginDlg();
}

bool SignInByTyping(LoginDlg* dialog, const QString& id, const QString& password)
{
    QLineEdit* email = Field(dialog, "emailEdit_");
    QLineEdit* secret = Field(dialog, "passwordEdit_");
    email->clear();
    QTest::keyClicks(email, id);
    secret->clear();
    QTest::keyClicks(secret, password);
    QTest::mouseClick(Button(dialog, "loginButton_"), Qt::LeftButton);
    MainWindow* main = MainWindow::GetInstance();
    // Waits for the teams too, as a started session alone does not mean they have arrived.
    return QTest::qWaitFor([main] { return main->IsSessionStarted() && TeamPool::GetInstance()->HasTeams(); }, WaitMs);
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    PointProgramAtLoopbackService();
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    if (!Service().start())
        return 1;
    MainWindow::SetLogOutDelays(20, 100, 100);
    HeadWidget::SetEventThreadStopTimeout(2000);
    MainWindow::GetInstance();

    int failed = 0;
    for (auto make :
         {NewLoginTextsTest, NewSignInWindowTest, NewSessionWindowsTest, NewLogOutTest, NewQuitWithoutTrayTest}) {
        std::unique_ptr<QObject> test(make());
        // qExec returns the number of failed tests, so the exit code is 0 only when every group
        // passed.
        failed += QTest::qExec(test.get(), argc, argv);
    }
    SignOut();
    // Widgets must be destroyed while the QApplication still exists, and app goes away when main
    // returns.
    delete MainWindow::ExistingInstance();
    return failed;
}
