#pragma once

#include "SessionFixture.h"

#include <QObject>

constexpr int WaitMs = SessionFixture::WaitMs;

SessionFixture& Service();

QObject* NewSentencesTest();
QObject* NewPanelTest();
QObject* NewPopupRaiseTest();
