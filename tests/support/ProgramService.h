#pragma once

class FakeIdle;
class RoomListDlg;
class SessionFixture;

// What every test program of the signed-in windows has once: its loopback service, the idle source
// that stands in for the desktop's, and the session's room list.
SessionFixture& Service();
FakeIdle& Idle();
// Null before the session has made its change-view window.
RoomListDlg* Rooms();
