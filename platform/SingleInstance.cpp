/*
 * Makes one process the holder of a lock file and the listener on a local socket, and lets other
 * processes send it an integer as a line of text. Acquire() takes the lock before it touches the
 * socket file, and Release() closes the server before it gives the lock up, so only the lock's
 * holder replaces that file. NotifyRunning() needs no lock and blocks its caller, while the
 * receiving side runs on the event loop.
 */
#include "SingleInstance.h"

#include "LocalSocketPath.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

namespace {
// The longest int, "-2147483648" with its newline, takes 12 bytes and fits.
constexpr int kFrameBytes = 16;      // a message number and its newline
constexpr int kRetryPauseMs = 50;    // between connection tries while the first instance starts
constexpr int kReadTimeoutMs = 2000; // a client that never sends its line is dropped
} // namespace

SingleInstance::SingleInstance(const QString& appId, QObject* parent)
    : QObject(parent)
    , appId_(appId)
{}

SingleInstance::~SingleInstance()
{
    Release();
}

QString SingleInstance::SocketPath() const
{
    return LocalSocketPath(appId_);
}

QString SingleInstance::LockPath() const
{
    const QString socket = SocketPath();
    return socket.isEmpty() ? QString() : socket + QStringLiteral(".lock");
}

bool SingleInstance::Acquire()
{
    if (held_)
        return true;
    const QString lockPath = LockPath();
    if (lockPath.isEmpty())
        return false;
    lock_ = std::make_unique<QLockFile>(lockPath);
    // The lock lives as long as the program: only a lock of a process that is gone counts as stale.
    lock_->setStaleLockTime(0);
    // A timeout of 0 does not wait, so a start beside a running instance learns of it at once.
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    // Holding the lock, any socket file left behind belongs to an instance that is gone.
    const QString socketPath = SocketPath();
    QLocalServer::removeServer(socketPath);
    server_ = new QLocalServer(this);
    // The access option takes effect in listen(), so it has to be set before.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
    if (!server_->listen(socketPath)) {
        // Gives the lock back as well, so that a later Acquire() here or in another process can
        // succeed.
        delete server_;
        server_ = nullptr;
        lock_->unlock();
        lock_.reset();
        return false;
    }
    held_ = true;
    return true;
}

bool SingleInstance::NotifyRunning(int message, int timeoutMs)
{
    const QString socketPath = SocketPath();
    if (socketPath.isEmpty())
        return false;
    // One deadline covers connecting, writing and disconnecting. Each wait gets what is left but
    // at least 1 ms, so even a timeout of 0 makes one try.
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(int(qMax<qint64>(deadline.remainingTime(), 1))))
            break;
        if (deadline.hasExpired())
            return false;
        // A missing socket fails at once, and without the pause the loop would spin.
        QThread::msleep(kRetryPauseMs);
    }
    socket.write(QByteArray::number(message) + '\n');
    const bool sent = socket.waitForBytesWritten(int(qMax<qint64>(deadline.remainingTime(), 1)));
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(int(qMax<qint64>(deadline.remainingTime(), 1)));
    return sent;
}

void SingleInstance::Release()
{
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
    if (lock_) {
        lock_->unlock();
        lock_.reset();
    }
    held_ = false;
}

void SingleInstance::OnConnection()
{
    while (QLocalSocket* client = server_->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        // The timer is the client's child and goes with it, so it cannot fire for a deleted
        // socket.
        QTimer* const guard = new QTimer(client);
        guard->setSingleShot(true);
        connect(guard, &QTimer::timeout, client, &QLocalSocket::abort);
        guard->start(kReadTimeoutMs);
        const auto readLine = [this, client] {
            // A line may come in pieces: "1" waits here, and "2" with a newline then completes 12.
            if (!client->canReadLine()) {
                if (client->bytesAvailable() > kFrameBytes)
                    client->abort();
                return;
            }
            bool ok = false;
            // Text that is not a number leaves ok false and is dropped without a signal.
            const int message = client->readLine(kFrameBytes + 1).trimmed().toInt(&ok);
            client->disconnectFromServer();
            if (ok)
                emit sig_Message(message);
        };
        connect(client, &QLocalSocket::readyRead, this, readLine);
        // The line may have arrived with the connection itself.
        if (client->bytesAvailable() > 0)
            readLine();
    }
}
