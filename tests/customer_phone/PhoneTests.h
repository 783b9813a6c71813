#pragma once

#include <QObject>

class TelephonyStandIn;

// The one telephony stand-in of the test program, listening on a free port that the customer
// edition's settings name.
TelephonyStandIn& StandIn();

// The telephony socket on its own against the stand-in.
class TelephonySocketTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void requestOnTheWire();
    void blockTrimmed();
    void connectWhileUnanswered();
    void reconnects_data();
    void reconnects();
    void stopForgetsEverything();
};

// The controller's call monitor: directory records from the loopback service, phone states from the
// stand-in.
class CallMonitorTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void phoneStates_data();
    void phoneStates();
    void reloadClearsCalls();
    void itemPartDiesWithItsConnection();
    void lateLoadAfterStop();
    void lateRingAfterStop();
    void waitCursorBalanced();
};
