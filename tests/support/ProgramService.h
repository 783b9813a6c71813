#pragma once

#include <QtGlobal>

class ChattingDlg;
class FakeIdle;
class RoomListDlg;
class SessionFixture;

// What every test program of the signed-in windows has once: its loopback service, the idle source
// that stands in for the desktop's, and the session's room list.
SessionFixture& Service();
FakeIdle& Idle();
// Null before the session has made its change-view window.
RoomListDlg* Rooms();
// Signs the demo member in and shows the conversations; true once the demo's rooms are listed.
bool SignInToRoomList();
// Lists the room and opens its window; null when either does not happen in time.
ChattingDlg* ShowRoom(quint64 room);
