/*
 * Shares the wait limit and the test factories; callers own the results.
 */
#pragma once

#include "ProgramService.h"
#include "SessionFixture.h"

#include <QObject>

constexpr int WaitMs = SessionFixture::WaitMs;

QObject* NewSentencesTest();
QObject* NewPanelTest();
QObject* NewPopupRaiseTest();
