#pragma once

#include <QObject>

// Reading the directory's data-set table into member records.
class TableReaderTest : public QObject
{
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void rowsOfTheMembersAskedFor();
};

// The SOAP client against the loopback directory service.
class SoapClientTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void requestOnTheWire_data();
    void requestOnTheWire();
    void koreanTableArrivesIntact();
    void answerForms_data();
    void answerForms();
    void certificateForAnotherHost();
    void notSentWithoutVerifiedTls_data();
    void notSentWithoutVerifiedTls();
    void protocolFloor_data();
    void protocolFloor();
    void callEndsByItsDeadline_data();
    void callEndsByItsDeadline();
    void answerOverTheBoundRefused();
};

// The one-shot worker: directory load, look-up and ring requests.
class DirectoryWorkerTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void loadAndLookUp();
    void makeCall_data();
    void makeCall();
    void successMark_data();
    void successMark();
};

// The customer data object and its controller, driven through the forwarders.
class CustomDataTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void oneObject();
    void recordsAfterDirectoryLoad();
    void ringRequests();
    void lastGoodDirectoryStaysAfterAnOversizedAnswer();
    void oneLoadAtATimeAndTheEndCutsItOff();
};
