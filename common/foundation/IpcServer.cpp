#include "IpcServer.h"

#include "DialogHelpers.h"
#include "IpcClient.h"
#include "IpcFrameReader.h"
#include "IpcSocket.h"
#include "Log.h"
#include "platform/LocalSocketPath.h"

#include <QLocalServer>
#include <QLocalSocket>

IpcServer::IpcServer(QObject* parent)
    : QObject(parent)
{}

bool IpcServer::Listen(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QString path = LocalSocketPath(name);
    if (path.isEmpty()) {
        WriteLog(1, QStringLiteral("IpcServer::Listen"), "[ERROR]Not a server name_(%ls)", qUtf16Printable(name));
        return false;
    }

    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QString error;
    if (ListenAt(name, path, error)) {
        connect(server_, &QLocalServer::newConnection, this, &IpcServer::OnConnect);
        return true;
    }
    ShowMessageBox(1, QStringLiteral("IpcServer::Listen"), QStringLiteral("Unable to start the server: %1.").arg(error),
                   QString(), QString());
    return false;
}

bool IpcServer::ListenAt(const QString& name, const QString& path, QString& error)
{
    // A socket file is replaced by a new listener and outlives a server that died, unlike a named
    // pipe: only a server that still answers keeps its name.
    if (IpcClient().IsServerListening(name)) {
        error = QStringLiteral("QLocalServer::listen: Address in use");
        return false;
    }
    QLocalServer::removeServer(path);
    if (server_->listen(path))
        return true;
    error = server_->errorString();
    return false;
}

void IpcServer::OnConnect()
{
    while (QLocalSocket* connection = server_->nextPendingConnection()) {
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        auto* reader = new IpcFrameReader(connection, IpcSocket::WaitTimeout());
        connect(reader, &IpcFrameReader::sig_Frame, this, &IpcServer::OnFrame);
    }
}

void IpcServer::OnFrame(const QString& text)
{
    emit sig_OnCommand(text.toInt(nullptr, 10));
}
