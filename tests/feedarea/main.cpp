#include "ProgramRun.h"
#include "ProgramService.h"
#include "ProgramSession.h"
#include "ProgramTestSetup.h"
#include "SessionFixture.h"

#include "feed/list/FeedListView.h"
#include "settings/FeedNotifyDlg.h"

#include <QApplication>
#include <QtTest>

#include <memory>

QObject* NewFeedAreaTest();
QObject* NewFeedGroupListTest();
QObject* NewNavigatorTest();

namespace {

ProgramRun* Program = nullptr;

} // namespace

// The texts of the boxes the program raised and the run closed, for the tests that expect one.
QStringList& ClosedBoxTexts()
{
    return Program->ClosedBoxTexts();
}

ProgramRun& TestProgram()
{
    return *Program;
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    PointProgramAtLoopbackService();
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    FeedListView::ScrollStopMs = 20;
    ProgramRun run(Service(), Idle());
    if (!run.Start())
        return 1;
    Program = &run;
    std::unique_ptr<QObject> test(NewFeedAreaTest());
    int failed = QTest::qExec(test.get(), argc, argv);
    std::unique_ptr<QObject> listTest(NewFeedGroupListTest());
    failed += QTest::qExec(listTest.get(), argc, argv);
    std::unique_ptr<QObject> navigatorTest(NewNavigatorTest());
    failed += QTest::qExec(navigatorTest.get(), argc, argv);
    SignOutProgram();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<FeedNotifyDlg*>(window))
            delete window;
    // The relay thread hands its listener back while the application still runs.
    Service().service().stop();
    return failed;
}
