#pragma once

#include "P2P_PacketCodec.h"

#include <QObject>

class QTcpSocket;
class QTimer;

// A peer's connection to this client's listener until its first frame: its own codec, and a time
// limit for the handshake. A sound session request is announced; anything else, or silence, closes
// the connection, and the object deletes itself.
class P2P_HandshakeConnection : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultHandshakeMs = 10000;
    static void SetHandshakeMs(int ms);

    // Takes the socket over.
    explicit P2P_HandshakeConnection(QTcpSocket* socket, QObject* parent = nullptr);
    ~P2P_HandshakeConnection() override;

    // Gives the socket up to whoever carries the session on (it then has no parent) and deletes
    // this object later.
    QTcpSocket* TakeSocket();
    // The socket, still this connection's (null once taken).
    const QTcpSocket* Socket() const { return socket_; }
    // The bytes that followed the handshake frame.
    QByteArray TakePending() { return codec_.TakeBuffer(); }
    // Closes the connection and deletes this object later.
    void Close(const char* why);

signals:
    // The peer asked for the session.
    void sig_SessionRequest(P2P_HandshakeConnection* connection, const QString& session);
    // The connection is gone (closed, given up or taken); emitted once.
    void sig_Finished(P2P_HandshakeConnection* connection);

private slots:
    void OnConnectedRecv();

private:
    void Finish();

    static int handshakeMs_;

    QTcpSocket* socket_;
    QTimer* timer_;
    P2P_PacketCodec codec_;
    bool finished_ = false;
};
