/*
 * Holds a test program's one service fixture and one idle source as function-local statics, built
 * on first use, and drives the session's room list on top of them. ShowRoom needs the room list to
 * exist already, so SignInToRoomList has to succeed first.
 */
#include "ProgramService.h"

#include "ProgramSession.h"
#include "SessionFixture.h"

#include "app/ChangeViewWidget.h"
#include "app/MainWindow.h"
#include "chat/ChattingDlg.h"
#include "chat/RoomListDlg.h"
#include "chat/RoomListModel.h"

#include <QtTest>

SessionFixture& Service()
{
    static SessionFixture fixture;
    return fixture;
}

FakeIdle& Idle()
{
    static FakeIdle idle;
    return idle;
}

RoomListDlg* Rooms()
{
    ChangeViewWidget* view = MainWindow::GetInstance()->GetChangeView();
    return view ? view->GetRoomListDlg() : nullptr;
}

bool SignInToRoomList()
{
    if (!SignInDemoMember(Service(), 0))
        return false;
    MainWindow::GetInstance()->ShowChangeView(true, false);
    // The wait keeps the event loop turning, so the replies that fill the model can arrive.
    return QTest::qWaitFor([] { return Rooms()->GetRoomListModel()->rowCount() >= 20; }, SessionFixture::WaitMs);
}

ChattingDlg* ShowRoom(quint64 room)
{
    Rooms()->RefreshRoom(room);
    if (!QTest::qWaitFor([room] { return Rooms()->HasRoom(room); }, SessionFixture::WaitMs))
        return nullptr;
    return qobject_cast<ChattingDlg*>(Rooms()->ShowChattingDlg(Rooms()->GetRoomInfo(room), false, {}, QString()));
}
