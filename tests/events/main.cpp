#include "EventsTests.h"
#include "ProgramTestSetup.h"

#include "SessionFixture.h"

#include "app/HeadWidget.h"
#include "app/LoginDlg.h"
#include "app/MainWindow.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/foundation/Logger.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <memory>

SessionFixture& Service()
{
    static SessionFixture fixture;
    return fixture;
}

void ClearProgramLog()
{
    QFile::remove(Logger::FilePath());
}

QByteArray ReadProgramLog()
{
    QFile file(Logger::FilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool SignOut()
{
    MainWindow* main = MainWindow::GetInstance();
    if (!main->IsSessionStarted())
        return true;
    // The log-out may ask or tell something; every box is closed at once.
    QTimer boxCloser;
    QObject::connect(&boxCloser, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->reject();
    });
    boxCloser.start(5);
    main->StartLogOut(2);
    // The sign-in window is back only once the log-out has cleared the library's tokens.
    return QTest::qWaitFor(
        [main] {
            return !main->IsSessionStarted() && !HeadWidget::GetInstance()->HasEventThread() && main->GetLoginDlg() &&
                   main->GetLoginDlg()->isVisible();
        },
        WaitMs);
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    PointProgramAtLoopbackService();
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    QApplication::setApplicationVersion(QStringLiteral("3.6.3.6"));
    SetLogTraceLevel(2);
    if (!Service().start())
        return 1;
    MainWindow::SetLogOutDelays(20, 100, 100);
    HeadWidget::SetEventThreadStopTimeout(5000);
    MainWindow::GetInstance();

    int failed = 0;
    for (auto make : {NewEventThreadTest, NewTeamLoadingTest, NewTeamDirectoryLoaderTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    SignOut();
    delete MainWindow::ExistingInstance();
    // Its servers go while the application is still there, as the other programs' do.
    Service().service().stop();
    return failed;
}
