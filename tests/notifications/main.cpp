/*
 * Runs the notification tests in one process against a loopback service, with a demo member signed
 * in. The test objects share that session and run in turn. The exit code adds up their failures,
 * so zero means that all passed.
 */
#include "NotificationTests.h"
#include "ProgramSession.h"
#include "ProgramTestSetup.h"

#include "app/MainWindow.h"
#include "common/foundation/Log.h"
#include "common/widgets/Raising.h"
#include "settings/NotifyDlg.h"

#include <QApplication>
#include <QtTest>

#include <memory>

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    PointProgramAtLoopbackService();
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    SetLogTraceLevel(2);
    FakeIdle idle;
    // The source keeps a pointer to this local object, so it is reset before main returns.
    IdleSource::Replace(&idle);
    if (!Service().start())
        return 1;
    // Pushed events arrive at once and no held poll keeps the end of the program waiting.
    Service().setConfig(QStringLiteral("event"), {{"hold_ms", 50}});
    MainWindow::SetLogOutDelays(20, 100, 100);
    NotifyDlg::SetHoldTime(150);
    Raising::SetDurations({40, 40, 40, 40});
    MainWindow::GetInstance();

    int failed = 0;
    if (!SignInDemoMember(Service(), 0))
        return 1;
    // Each object is destroyed before the next is made.
    for (auto make : {NewSentencesTest, NewPanelTest, NewPopupRaiseTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    SignOutProgram();
    delete MainWindow::ExistingInstance();
    IdleSource::Replace(nullptr);
    return failed;
}
