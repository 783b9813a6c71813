#include "ProgramTestSetup.h"
#include "RoomListTests.h"

#include "app/ChangeViewWidget.h"
#include "app/MainWindow.h"
#include "chat/RoomListDlg.h"
#include "chat/RoomListView.h"
#include "common/foundation/Log.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/Raising.h"
#include "settings/NotifyDlg.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include <memory>

SessionFixture& Service()
{
    static SessionFixture fixture;
    return fixture;
}

namespace {

FakeIdle& Idle()
{
    static FakeIdle idle;
    return idle;
}

} // namespace

bool SignIn()
{
    return SignInDemoMember(Service(), 0);
}

bool SignOut()
{
    return SignOutProgram();
}

RoomListDlg* Rooms()
{
    ChangeViewWidget* view = MainWindow::GetInstance()->GetChangeView();
    return view ? view->GetRoomListDlg() : nullptr;
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    PointProgramAtLoopbackService();
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    SetLogTraceLevel(2);
    IdleSource::Replace(&Idle());
    if (!Service().start())
        return 1;
    // The event poll answers soon, so that pushed events arrive at once and no held poll keeps
    // the end of the program waiting.
    Service().setConfig(QStringLiteral("event"), {{"hold_ms", 50}});
    MainWindow::SetLogOutDelays(20, 100, 100);
    RoomListView::ScrollStopMs = 20;
    NotifyDlg::SetHoldTime(150);
    Raising::SetDurations({40, 40, 40, 40});
    MainWindow::GetInstance();
    // Every box (the log-out's reason, a refused room) is closed at once.
    QTimer boxCloser;
    QObject::connect(&boxCloser, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<MsgBox*>(QApplication::activeModalWidget()))
            box->reject();
    });
    boxCloser.start(5);

    int failed = 0;
    for (auto make : {NewRoomRecordsTest, NewRoomListServiceTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    SignOut();
    delete MainWindow::ExistingInstance();
    IdleSource::Replace(nullptr);
    return failed;
}
