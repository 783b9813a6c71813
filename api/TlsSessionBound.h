#pragma once

#include "NorvaneapiGlobal.h"

#include <QObject>

class QNetworkAccessManager;

// Bounds what a manager's cached connections hold. The TLS context that Qt shares between the
// connections to a host keeps, in OpenSSL's client session cache, every session ticket that a
// TLS 1.3 server sends (two per connection, up to 20,480 sessions, some 9 KiB per connection),
// and only the next resumption reads one. After connectionsPerClear new TLS connections the
// manager's connection cache, and with it the context, is dropped once no request of the
// manager is in flight.
class NORVANEAPI_EXPORT TlsSessionBound : public QObject
{
public:
    static int connectionsPerClear;

    explicit TlsSessionBound(QNetworkAccessManager* manager);

    // After a request of the manager finished, before its completion may start others. The cache
    // goes only while no request of the manager is running: clearing it then would break that one.
    void OnRequestFinished();

private:
    QNetworkAccessManager* manager_;
    int connections_ = 0;
};
