#include "BoxAnswerer.h"
#include "ProgramSession.h"
#include "ProgramTestSetup.h"
#include "SessionFixture.h"
#include "ViewTests.h"

#include "app/MainWindow.h"
#include "common/widgets/MsgBox.h"
#include "feed/FeedDetailScrollArea.h"
#include "feed/FeedDetailView.h"
#include "feed/FeedListView.h"
#include "platform/IdleSource.h"
#include "settings/FeedNotifyDlg.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include <memory>

SessionFixture& Service()
{
    static SessionFixture fixture;
    return fixture;
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    PointProgramAtLoopbackService();
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    static FakeIdle idle;
    IdleSource::Replace(&idle);
    if (!Service().start())
        return 1;
    // The event poll answers soon, so that no held poll keeps the end of the program waiting.
    Service().setConfig(QStringLiteral("event"), {{"hold_ms", 50}});
    MainWindow::SetLogOutDelays(20, 100, 100);
    FeedListView::ScrollStopMs = 20;
    FeedDetailScrollArea::ScrollStopMs = 20;
    FeedDetailView::LoadingPictureMs = 200;
    FeedDetailView::CompleteRepaintMs = 20;
    // The demo's posts with pictures, files, likes and replies.
    if (!Service().service().mergeDemoData(LoopbackService::demoFeedData()))
        return 1;
    MainWindow::GetInstance();
    if (!SignInDemoMember(Service(), 0))
        return 1;
    // A box no test waits for is closed after a while, so that it cannot hold the run; the tests'
    // own answerers act within a few milliseconds.
    QTimer boxCloser;
    QObject::connect(&boxCloser, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<MsgBox*>(QApplication::activeModalWidget())) {
            qWarning("closing an unexpected box: %s", qPrintable(MsgBoxText(box)));
            box->reject();
        }
    });
    boxCloser.start(1000);
    int failed = 0;
    for (auto make : {NewDetailViewTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    SignOutProgram();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<FeedNotifyDlg*>(window))
            delete window;
    delete MainWindow::ExistingInstance();
    IdleSource::Replace(nullptr);
    return failed;
}
