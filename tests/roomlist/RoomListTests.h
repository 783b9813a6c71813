#pragma once

#include "SessionFixture.h"

#include "ProgramSession.h"

#include <QObject>

class RoomListDlg;

constexpr int WaitMs = SessionFixture::WaitMs;

SessionFixture& Service();
bool SignIn();
bool SignOut();
// The conversation view of the signed-in session.
RoomListDlg* Rooms();

QObject* NewRoomRecordsTest();
QObject* NewRoomListServiceTest();
