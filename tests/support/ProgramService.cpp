#include "ProgramService.h"

#include "ProgramSession.h"
#include "SessionFixture.h"

#include "app/ChangeViewWidget.h"
#include "app/MainWindow.h"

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
