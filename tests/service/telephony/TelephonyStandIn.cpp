/*
 * Accepts loopback TCP connections, gathers what each one sends in received_, and writes to or
 * closes the newest. OnNewConnection ties each socket to a fixed index in received_ and makes it
 * client_. Forget drops sockets and records while server_ keeps listening.
 */
#include "TelephonyStandIn.h"

#include <QTcpSocket>

bool TelephonyStandIn::Listen(quint16 port)
{
    if (server_.isListening())
        return true;
    // Listen may run again after Close; the unique connection keeps the slot from being connected
    // twice.
    connect(&server_, &QTcpServer::newConnection, this, &TelephonyStandIn::OnNewConnection, Qt::UniqueConnection);
    // Port 0 means the port of the last time, so a reopened server is found at the same address;
    // on the first call both are 0 and the system picks one.
    if (!server_.listen(QHostAddress::LocalHost, port ? port : port_))
        return false;
    port_ = server_.serverPort();
    return true;
}

void TelephonyStandIn::Close()
{
    server_.close();
}

bool TelephonyStandIn::HasClient() const
{
    return client_ && client_->state() == QAbstractSocket::ConnectedState;
}

bool TelephonyStandIn::Send(const QByteArray& bytes)
{
    if (!HasClient())
        return false;
    client_->write(bytes);
    // flush() returns false when there was nothing to write, which for empty input is no failure.
    return client_->flush() || bytes.isEmpty();
}

void TelephonyStandIn::DropClient()
{
    if (client_)
        client_->disconnectFromHost();
}

void TelephonyStandIn::Forget()
{
    // Connections of an earlier test say nothing into the records of the next.
    const QList<QTcpSocket*> sockets = server_.findChildren<QTcpSocket*>();
    for (QTcpSocket* socket : sockets) {
        // Comes before abort(), so that no handler of this object runs for a socket being dropped.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    received_.clear();
}

void TelephonyStandIn::OnNewConnection()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        const int index = received_.size();
        received_.append(QByteArray());
        client_ = socket;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, index] {
            if (index >= received_.size())
                return;
            received_[index].append(socket->readAll());
            // Looks at all bytes so far, so a "10" arriving as "1" and then "0" is still answered.
            if (!answer_.isEmpty() && received_[index].endsWith("10"))
                socket->write(answer_);
            emit sig_Received();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        emit sig_Connected();
    }
}
