#pragma once

#include <QObject>

// The test classes of this area, run one after the other by main.
QObject* NewSignInTest();
QObject* NewConfigTest();
QObject* NewEventRecordsTest();
QObject* NewEventPollTest();
QObject* NewConcurrencyTest();
