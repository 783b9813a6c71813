#pragma once

class QObject;

// The window test classes of the area, run by main.cpp one after another.
QObject* NewFeedAreaTest();
QObject* NewHeadBarWindowsTest();
QObject* NewMainWindowServicesTest();
QObject* NewPortalButtonsTest();
