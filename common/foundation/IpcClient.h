#pragma once

#include <QObject>
#include <QString>

class IpcSocket;

// Probes local servers and sends them numeric commands, one frame per connection.
class IpcClient : public QObject
{
    Q_OBJECT

public:
    explicit IpcClient(QObject* parent = nullptr);

    // True when a server of that name accepted a connection; nothing is sent.
    bool IsServerListening(const QString& name);
    // True when the command's frame was handed to the socket. The connection stays open until the
    // next call or the client's end.
    bool SendCommandNumber(const QString& name, int command);

private:
    IpcSocket* socket_;
};
