#include "SocketSend.h"

#include <QAbstractSocket>
#include <QSslSocket>

#include <sys/socket.h>

#include <cerrno>

namespace {

// Only a plain TCP connection may be written past the socket: an encrypted one must go through
// its cipher.
bool WritesPlainly(QAbstractSocket* socket)
{
    if (socket->socketType() != QAbstractSocket::TcpSocket || socket->state() != QAbstractSocket::ConnectedState)
        return false;
    const auto* ssl = qobject_cast<QSslSocket*>(socket);
    return !ssl || ssl->mode() == QSslSocket::UnencryptedMode;
}

// What the system takes of the bytes now, without waiting: 0 when its buffer is full, -1 when the
// connection failed (the socket's own write then meets the same failure and reports it).
qint64 SendNow(qintptr descriptor, const char* data, qint64 size)
{
    for (;;) {
        const ssize_t sent = ::send(int(descriptor), data, size_t(size), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0)
            return sent;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

} // namespace

qint64 SendOnSocket(QAbstractSocket* socket, const char* data, qint64 size)
{
    const qintptr descriptor = socket->socketDescriptor();
    qint64 sent = 0;
    if (size > 0 && descriptor >= 0 && socket->bytesToWrite() == 0 && WritesPlainly(socket)) {
        sent = SendNow(descriptor, data, size);
        if (sent < 0)
            sent = 0;
        if (sent == size)
            return size;
    }
    const qint64 written = socket->write(data + sent, size - sent);
    socket->flush();
    return written < 0 ? -1 : sent + written;
}
