#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTimer>

// A hostile directory endpoint on loopback: the system's "openssl s_server" with the loopback
// service's certificate, speaking only the protocols it is given. After the handshake it answers
// nothing, or, once dribbling, one byte at a time for as long as it runs.
class TlsStandIn
{
public:
    ~TlsStandIn();

    // False (with Error() saying why) when no server could be started.
    bool Start(const QStringList& protocolArguments);
    QString Error() const { return error_; }
    quint16 Port() const { return port_; }
    // Waits until a request has reached the server (its text shows in the server's output).
    bool WaitForRequest(int ms);
    void Dribble(int everyMs);
    void Stop();

private:
    QProcess server_;
    QTimer dribble_;
    QByteArray seen_;
    QString error_;
    quint16 port_ = 0;
};
