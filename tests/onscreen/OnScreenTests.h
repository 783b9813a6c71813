/*
 * Shares the wait limit in milliseconds and the two test factories.
 */
#pragma once

#include "ProgramService.h"

class QObject;

constexpr int WaitMs = 15000;

QObject* NewWindowsOnScreenTest();
QObject* NewEnglishTextsTest();
