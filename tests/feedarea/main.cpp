#include "BoxAnswerer.h"
#include "ProgramSession.h"
#include "ProgramTestSetup.h"
#include "SessionFixture.h"

#include "app/MainWindow.h"
#include "common/foundation/Log.h"
#include "common/widgets/MsgBox.h"
#include "feed/FeedListView.h"
#include "platform/IdleSource.h"
#include "settings/FeedNotifyDlg.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include <memory>

QObject* NewFeedAreaTest();
QObject* NewFeedGroupListTest();

// The texts of the boxes closed below, in order, for the tests that expect one.
QStringList& ClosedBoxTexts()
{
    static QStringList texts;
    return texts;
}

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
    MainWindow::GetInstance();
    // A box the session raises on its own (a log-out's reason) is closed at once.
    QTimer boxCloser;
    QObject::connect(&boxCloser, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<MsgBox*>(QApplication::activeModalWidget())) {
            ClosedBoxTexts().append(MsgBoxText(box));
            box->reject();
        }
    });
    boxCloser.start(5);
    std::unique_ptr<QObject> test(NewFeedAreaTest());
    int failed = QTest::qExec(test.get(), argc, argv);
    std::unique_ptr<QObject> listTest(NewFeedGroupListTest());
    failed += QTest::qExec(listTest.get(), argc, argv);
    SignOutProgram();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<FeedNotifyDlg*>(window))
            delete window;
    delete MainWindow::ExistingInstance();
    IdleSource::Replace(nullptr);
    return failed;
}
