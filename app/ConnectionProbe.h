#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QTcpSocket;
class QTimer;

// One TCP reachability test of a host, without blocking the GUI thread: connects, reports once
// (the local address on success) and deletes itself.
class ConnectionProbe : public QObject
{
    Q_OBJECT
public:
    // How long the connection may take before the host counts as unreachable.
    static constexpr int TimeoutMs = 5000;

    using Done = std::function<void(bool reachable, const QString& localAddress)>;
    // Starts the test; done runs once on the calling thread, unless receiver is destroyed first.
    static void Start(const QString& host, quint16 port, QObject* receiver, Done done);

private:
    ConnectionProbe(QObject* receiver, Done done);
    void Finish(bool reachable);

    QTcpSocket* socket_;
    QTimer* timer_;
    Done done_;
    bool finished_ = false;
};
