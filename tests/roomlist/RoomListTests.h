/*
 * Shares the wait time, sign-in helpers and test factories between the sources.
 */
#pragma once

#include "SessionFixture.h"

#include "ProgramService.h"
#include "ProgramSession.h"

#include <QObject>

constexpr int WaitMs = SessionFixture::WaitMs;

bool SignIn();
bool SignOut();

QObject* NewRoomRecordsTest();
QObject* NewRoomListServiceTest();
