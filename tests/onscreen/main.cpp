/*
 * Runs both on-screen test objects in one process, against one signed-in session. The translator
 * goes in before the main window exists, and the service starts before the sign-in that needs it.
 * A checked setup step that fails returns 1 before any test runs; otherwise the exit code is the
 * sum of both runs' failures.
 */
#include "BoxAnswerer.h"
#include "OnScreenTests.h"
#include "ProgramSession.h"
#include "ProgramTestSetup.h"
#include "SessionFixture.h"

#include "app/MainWindow.h"
#include "app/ProgramStartup.h"
#include "common/widgets/ScreenFit.h"

#include <QApplication>
#include <QTranslator>
#include <QtTest>

#include <memory>

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    PointProgramAtLoopbackService();
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    // As the program starts in an English locale: the catalogue first, then every window.
    QTranslator english;
    if (!ProgramStartup::LoadTranslation(english, QStringLiteral("en")) ||
        !QCoreApplication::installTranslator(&english))
        return 1;
    ScreenFit::Install();
    if (!Service().start())
        return 1;
    Service().setConfig(QStringLiteral("event"), {{"hold_ms", 50}});
    MainWindow::SetLogOutDelays(20, 100, 100);
    MainWindow::GetInstance();
    BoxAnswerer boxes; // a box a window opens is answered at once
    if (!SignInDemoMember(Service(), 0))
        return 1;

    int failed = 0;
    for (auto make : {NewWindowsOnScreenTest, NewEnglishTextsTest}) {
        // Destroyed at the end of each pass, so the first test's members are gone before the
        // second is made.
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    SignOutProgram();
    delete MainWindow::ExistingInstance();
    return failed;
}
