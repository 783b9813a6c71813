#pragma once

class QObject;

// The test classes of the area that run without any window, run by main.cpp one after another.
QObject* NewWebAddressesTest();
QObject* NewFeedRowsTest();
