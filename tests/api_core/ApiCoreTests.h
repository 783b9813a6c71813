#pragma once

#include <QObject>

// The test classes of this area, run one after the other by main.
QObject* NewRecordsTest();
QObject* NewRecordReadersTest();
QObject* NewResultCodesTest();
QObject* NewRequestBuildingTest();
QObject* NewCallsTest();
QObject* NewCallsUnderLoadTest();
QObject* NewCallsUnderFaultsTest();
