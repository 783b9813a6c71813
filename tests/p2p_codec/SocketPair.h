/*
 * Joins two TCP sockets through a listening server on the loopback address, so tests can exchange
 * real bytes inside one process.
 */
#pragma once

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

// A connected pair of loopback sockets.
struct SocketPair
{
    QTcpServer server;
    QTcpSocket client;
    // Also a child of server; declared last, it is destroyed first and so not deleted twice.
    std::unique_ptr<QTcpSocket> accepted;

    bool Connect()
    {
        if (!server.listen(QHostAddress::LocalHost))
            return false;
        client.connectToHost(QHostAddress::LocalHost, server.serverPort());
        if (!server.waitForNewConnection(5000) || !client.waitForConnected(5000))
            return false;
        accepted.reset(server.nextPendingConnection());
        return accepted != nullptr;
    }
};
