#include "SignInTests.h"

#include "SessionFixture.h"

#include "app/ConnectionProbe.h"
#include "app/HeadWidget.h"
#include "app/LoginDlg.h"
#include "app/MainWindow.h"
#include "common/EditionConfig.h"
#include "common/GlobalConfig.h"
#include "common/Log.h"
#include "common/MsgBox.h"
#include "directory/TeamPool.h"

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

BoxAnswerer::BoxAnswerer()
    : timer_(new QTimer(this))
{
    connect(timer_, &QTimer::timeout, this, [this] {
        auto* box = qobject_cast<MsgBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // The box's copy command is the one way to its text: hyphens, title, hyphens, text, hyphens.
        box->OnTextCopy();
        const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
        texts.append(lines.mid(3, lines.size() - 4).join(QLatin1Char('\n')));
        box->done(QMessageBox::Ok);
    });
    timer_->start(5);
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
    if (!main->IsSignedIn())
        return true;
    BoxAnswerer answers;
    main->StartLogOut(2);
    return QTest::qWaitFor([main] { return !main->IsSignedIn() && main->GetLoginDlg(); }, WaitMs);
}

LoginDlg* FreshSignInWindow()
{
    if (!SignOut())
        return nullptr;
    Service().reset();
    Service().setConfig(QStringLiteral("event"),
                        QJsonObject{{"version", "v3"}, {"lp_idle_time", 1}, {"lp_wait_timeout", 1}, {"hold_ms", 100}});
    CreateGlobalConfig()->clear();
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
    return QTest::qWaitFor([main] { return main->IsSignedIn() && TeamPool::GetInstance()->HasTeams(); }, WaitMs);
}

void SavePicture(QWidget* widget, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/png");
    QDir().mkpath(folder);
    widget->grab().save(QStringLiteral("%0/%1.png").arg(folder, name));
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    qputenv("NORVANE_DISPATCHER_HOST", "127.0.0.2");
    qputenv("NORVANE_AUTH_HOST", "127.0.0.1");
    qputenv("NORVANE_EDGE_HOST", "127.0.0.3");
    qputenv("NORVANE_EVENT_HOST", "127.0.0.4");
    qputenv("NORVANE_FILE_HOST", "127.0.0.5");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PALVEX"));
    QApplication::setOrganizationName(QStringLiteral("QUORLIND"));
    QApplication::setQuitOnLastWindowClosed(false);
    CreateEditionConfig();
    GetEditionConfig()->p2pPort = 0; // any free port: test runs share the machine
    if (!Service().start())
        return 1;
    MainWindow::SetLogOutDelays(20, 100, 100);
    HeadWidget::SetEventThreadStopTimeout(2000);
    MainWindow::GetInstance();

    int failed = 0;
    for (auto make : {NewLoginTextsTest, NewSignInWindowTest, NewLogOutTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    SignOut();
    delete MainWindow::ExistingInstance();
    return failed;
}
