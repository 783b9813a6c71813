#pragma once

class QObject;
class ServiceFixture;

// The test classes of this program, run one after the other by main.cpp.
QObject* NewHeadBarWindowsTest();
QObject* NewMainWindowServicesTest();
QObject* NewComposerTest();
QObject* NewPortalButtonsTest();

// The loopback service every class of the program shares; started before the first class runs.
ServiceFixture& Service();
