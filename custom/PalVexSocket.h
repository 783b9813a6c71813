#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QTimer>

class QTcpSocket;

// The telephony edition's connection to the customer's telephony server: once connected it asks for
// the state of all phones ("10") and then collects whatever the server sends. It only moves bytes;
// the controller takes them and reads the items. After an error it connects again a while later;
// it never blocks (GUI thread, Qt's asynchronous socket).
class PalVexSocket : public QObject
{
    Q_OBJECT
public:
    explicit PalVexSocket(QObject* parent = nullptr);
    ~PalVexSocket() override;

    // Closes the connection, drops the timers and a pending reconnection, empties the buffer.
    void Stop();
    // A copy of the bytes not yet taken; empty true empties the buffer.
    QByteArray TakeBuffer(bool empty);
    // Writes the all-states request on a connected socket.
    void RequestAll();
    // Stops and drops the connect timer.
    void StopTimer();

    bool IsConnected() const { return connected_; }
    bool IsReconnectPending() const { return reconnect_.isActive(); }

    static constexpr int kConnectTimeoutMs = 30000;
    static constexpr int kReconnectDelayMs = 30000;
    // Tests shorten the connect time-out and the delay before a reconnection.
    static void SetDelays(int connectTimeoutMs, int reconnectDelayMs);

signals:
    // After each read, also one that found no bytes.
    void sig_ReceiveData();
    // A new connection is up, before its request goes out: a part of an item read on the last
    // connection is no start of one on this.
    void sig_Connected();

public slots:
    // Opens a new connection, unless the current one still awaits the answer to its request.
    void Connect();

private slots:
    void OnConnected();
    void OnTimeout();
    void OnRecv();
    void OnError(QAbstractSocket::SocketError socketError);

private:
    void DropSocket();

    QTcpSocket* socket_ = nullptr;
    QTimer* timer_ = nullptr;
    bool connected_ = false;
    bool waiting_ = false; // the request was written and nothing has arrived since
    QByteArray buffer_;
    QTimer reconnect_; // the one reconnection an error schedules
};
