#pragma once

class QObject;
class SessionFixture;

constexpr int WaitMs = 15000;

// The loopback service with the demo data; the demo member is signed in before the tests run.
SessionFixture& Service();

QObject* NewWindowsOnScreenTest();
