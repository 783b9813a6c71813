#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QLocalSocket;

// Reads the one command frame of a connection that a local server accepted, as its bytes arrive, so
// the server's thread never waits on a client. A connection that sends no whole, non-empty frame
// within the wait time, or a malformed one, is dropped from the server side.
class IpcFrameReader : public QObject
{
    Q_OBJECT

public:
    // Becomes a child of the socket and lives as long as it does.
    IpcFrameReader(QLocalSocket* socket, int timeoutMs);

signals:
    void sig_Frame(const QString& text);

private slots:
    void OnReadyRead();

private:
    void Drop();

    QLocalSocket* socket_;
    QByteArray buffer_;
    QTimer timer_;
};
