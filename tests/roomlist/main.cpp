/*
 * Runs both room list test objects in one QApplication; main sets up the service and shortens the
 * interface's times before the run starts, and returns the added-up failures.
 */
#include "ProgramRun.h"
#include "ProgramService.h"
#include "ProgramTestSetup.h"
#include "RoomListTests.h"

#include "app/ChangeViewWidget.h"
#include "app/MainWindow.h"
#include "chat/RoomListDlg.h"
#include "chat/RoomListView.h"
#include "common/widgets/Raising.h"
#include "settings/NotifyDlg.h"

#include <QApplication>
#include <QtTest>

#include <memory>

bool SignIn()
{
    return SignInDemoMember(Service(), 0);
}

bool SignOut()
{
    return SignOutProgram();
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    PointProgramAtLoopbackService();
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    RoomListView::ScrollStopMs = 20;
    NotifyDlg::SetHoldTime(150);
    Raising::SetDurations({40, 40, 40, 40});
    ProgramRun run(Service(), Idle());
    if (!run.Start())
        return 1;

    int failed = 0;
    // Each object is made when its turn comes and deleted before the next; qExec returns its
    // number of failures.
    for (auto make : {NewRoomRecordsTest, NewRoomListServiceTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
