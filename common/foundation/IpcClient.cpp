#include "IpcClient.h"

#include "IpcSocket.h"

IpcClient::IpcClient(QObject* parent)
    : QObject(parent)
    , socket_(new IpcSocket(this))
{}

bool IpcClient::IsServerListening(const QString& name)
{
    const bool listening = socket_->ConnectTo(name);
    socket_->close();
    return listening;
}

bool IpcClient::SendCommandNumber(const QString& name, int command)
{
    if (!socket_->ConnectTo(name))
        return false;
    if (!socket_->WriteString(QString::number(command, 10))) {
        socket_->close();
        return false;
    }
    return true;
}
