#pragma once

#include "transfer/FileTransfer.h"
#include "transfer/P2P_PacketCodec.h"
#include "transfer/PacketCipher.h"

#include <QByteArray>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

// The transfer's exchange of block frames and acknowledgements, with the same cipher and socket
// options, written as lean as it goes: blocking sockets, no event loop on either end. The sender
// encrypts its next block while it waits for the acknowledgement of the last; the receiver decrypts
// a block before it acknowledges it. The baseline of the per-round handling of the transfer.
namespace LeanStopAndWait {

inline void TuneSocket(int fd)
{
    const int one = 1;
    const int sendBuffer = FileTransfer::SendBufferSize;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
}

inline bool SendAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

inline bool ReceiveAll(int fd, char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t got = ::recv(fd, data, size_t(size), MSG_WAITALL);
        if (got <= 0)
            return false;
        data += got;
        size -= got;
    }
    return true;
}

// One frame: its header read first, then as many payload bytes as it announces; false at the end
// of the stream.
inline bool ReceiveFrame(int fd, QByteArray& payload)
{
    char header[P2P_PacketCodec::HeaderSize + 1] = {};
    if (!ReceiveAll(fd, header, P2P_PacketCodec::HeaderSize))
        return false;
    payload.resize(atoi(header));
    return ReceiveAll(fd, payload.data(), payload.size());
}

// A frame of command and body under the packet cipher.
inline QByteArray Frame(const QByteArray& command, const QByteArray& body)
{
    QByteArray frame;
    PacketCipher::Encrypt(command, body, P2P_PacketCodec::HeaderSize, frame);
    const QByteArray header =
        QByteArray::number(frame.size() - P2P_PacketCodec::HeaderSize).rightJustified(P2P_PacketCodec::HeaderSize, '0');
    std::memcpy(frame.data(), header.constData(), P2P_PacketCodec::HeaderSize);
    return frame;
}

// A listening loopback socket on a free port; -1 when there is none.
inline int Listen(quint16& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// The receiving end, in the child: connects to port and acknowledges every block it decrypted until
// the sender closes; false when it could not connect or a block did not decrypt. With a path, each
// block is also written to that new file after its acknowledgement, as the transfer writes it.
inline bool Receive(quint16 port, const QString& path = QString())
{
    QFile file(path);
    if (!path.isEmpty() && !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    TuneSocket(fd);
    const QByteArray ack = Frame("0008", QByteArray());
    bool sound = true;
    for (QByteArray payload; sound && ReceiveFrame(fd, payload);) {
        sound = PacketCipher::Decrypt(payload) && SendAll(fd, ack.constData(), ack.size()) &&
                (!file.isOpen() || file.write(payload) == payload.size());
    }
    ::close(fd);
    if (file.isOpen())
        file.remove();
    return sound;
}

// The sending end: blocks frames of block to the connected socket fd, each after the acknowledgement
// of the one before; false when the connection failed.
inline bool Send(int fd, const QByteArray& block, qint64 blocks)
{
    TuneSocket(fd);
    QByteArray next = Frame("0008", block);
    QByteArray ack;
    for (qint64 i = 0; i < blocks; ++i) {
        const QByteArray frame = std::move(next);
        if (!SendAll(fd, frame.constData(), frame.size()))
            return false;
        // The next block is ready when the acknowledgement comes.
        if (i + 1 < blocks)
            next = Frame("0008", block);
        if (!ReceiveFrame(fd, ack) || !PacketCipher::Decrypt(ack))
            return false;
    }
    return true;
}

} // namespace LeanStopAndWait
