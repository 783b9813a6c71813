#pragma once

#include <QString>

// Where the customer's directory web service, make-call service and telephony server answer:
// deployment settings with the edition's defaults, each overridable from the environment
// (NORVANE_DIRECTORY_URL, NORVANE_DIRECTORY_NAMESPACE, NORVANE_MAKECALL_URL, NORVANE_TELEPHONY_HOST,
// NORVANE_TELEPHONY_PORT, NORVANE_DIRECTORY_DEADLINE_S, NORVANE_DIRECTORY_MAX_ANSWER); the extra CA file is the
// edition's (NORVANE_CA_FILE). Read when a job starts, on whichever thread runs it.
struct DirectorySettings
{
    QString endpoint;         // https URL of the directory service
    QString serviceNamespace; // the service's XML namespace, a URI ending in "/"
    QString makeCallUrl;      // base URL of the make-call service
    QString caFile;           // PEM file trusted besides the system store; empty when none
    QString telephonyHost;    // the telephony server of the phone states
    quint16 telephonyPort = kTelephonyPort;
    int callDeadlineSeconds = kCallDeadlineSeconds; // a whole directory call, connecting included
    qint64 maxAnswerBytes = kMaxAnswerBytes;        // a longer answer is refused

    static constexpr quint16 kTelephonyPort = 8080;
    static constexpr int kCallDeadlineSeconds = 30;
    // Well above the answer of a directory of 30,000 members.
    static constexpr qint64 kMaxAnswerBytes = qint64(16) << 20;

    static DirectorySettings Current();
};
