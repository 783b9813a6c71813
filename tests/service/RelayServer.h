#pragma once

#include <QString>

#include <functional>
#include <memory>

// The stand-in of the service's TLS relay for direct transfers. A client sends one line,
// "<relay key>/<access token>\r\n"; the relay refuses with "0\r\n" a key or token that check does
// not accept, keeps the first connection of a session waiting, and pairs the second one of the same
// session (from the other member) with it: "1\r\n" to the first, "2\r\n" to the second. From then on
// it forwards bytes both ways until either side closes. It runs on a thread of its own.
class RelayServer
{
public:
    // Who may pair for a key: the member the token belongs to, 0 when it may not.
    using Check = std::function<quint64(const QString& key, const QString& token)>;

    RelayServer();
    ~RelayServer();
    RelayServer(const RelayServer&) = delete;
    RelayServer& operator=(const RelayServer&) = delete;

    // Listens on host (port 0: any free one) with the service's certificate.
    bool start(const QString& host, quint16 port, const QString& certFile, const QString& keyFile, Check check);
    void stop();
    quint16 port() const;
    // Pairing lines received since the start, and sessions paired.
    int pairingLines() const;
    int pairedSessions() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
