#include "ProgramRun.h"
#include "ProgramService.h"
#include "ProgramSession.h"
#include "ProgramTestSetup.h"
#include "SessionFixture.h"
#include "ViewTests.h"

#include "feed/detail/FeedDetailScrollArea.h"
#include "feed/detail/FeedDetailView.h"
#include "feed/list/FeedListView.h"
#include "settings/FeedNotifyDlg.h"

#include <QApplication>
#include <QtTest>

#include <memory>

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
    FeedDetailScrollArea::ScrollStopMs = 20;
    FeedDetailView::LoadingPictureMs = 200;
    FeedDetailView::CompleteRepaintMs = 20;
    ProgramRun run(Service(), Idle());
    // The demo's posts with pictures, files, likes and replies.
    if (!run.Start() || !Service().service().mergeDemoData(LoopbackService::demoFeedData()) ||
        !SignInDemoMember(Service(), 0))
        return 1;
    Program = &run;
    int failed = 0;
    for (auto make : {NewDetailViewTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    SignOutProgram();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<FeedNotifyDlg*>(window))
            delete window;
    // The relay thread hands its listener back while the application still runs.
    Service().service().stop();
    return failed;
}
