#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

class QTcpSocket;

// A loopback stand-in of the customer's telephony server: it takes connections on 127.0.0.1, keeps
// what each connection sent, and sends what a test gives it to the newest connection. With an
// answer set (the demo's phone states), it answers each request for all states ("10") with it.
class TelephonyStandIn : public QObject
{
    Q_OBJECT
public:
    bool Listen(quint16 port = 0);
    void Close(); // stops listening, so connecting is refused
    quint16 Port() const { return port_; }

    int Connections() const { return received_.size(); }
    // What connection i (0 the first) has sent so far.
    QByteArray Received(int i) const { return received_.value(i); }
    bool HasClient() const;
    // To the newest connection; false without one.
    bool Send(const QByteArray& bytes);
    // Closes the newest connection from the server's side.
    void DropClient();
    // Back to no connection seen; listening goes on.
    void Forget();
    void SetAnswer(const QByteArray& answer) { answer_ = answer; }

signals:
    void sig_Connected();
    void sig_Received();

private:
    void OnNewConnection();

    QTcpServer server_;
    quint16 port_ = 0;
    QList<QByteArray> received_;
    QPointer<QTcpSocket> client_;
    QByteArray answer_;
};
