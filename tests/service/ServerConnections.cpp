#include "ServerConnections.h"

#include "LoopbackService.h"

#include <sys/socket.h>

namespace {

// OpenSSL's indexes are process-wide; this one is of the object a context reports to.
int ContextIndex()
{
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

} // namespace

void ServerConnections::follow(SSL_CTX* ctx)
{
    SSL_CTX_set_ex_data(ctx, ContextIndex(), this);
    SSL_CTX_set_info_callback(ctx, &ServerConnections::OnInfo);
}

void ServerConnections::endAll()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
    for (const auto& [ssl, socket] : sockets_) {
        if (!socket.answering)
            shutdown(socket.fd, SHUT_RD);
    }
}

void ServerConnections::reopen()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = false;
}

void ServerConnections::OnInfo(const SSL* ssl, int where, int)
{
    if (where & SSL_CB_HANDSHAKE_DONE) {
        if (auto* self = static_cast<ServerConnections*>(SSL_get_ex_data(ssl, ConnectionIndex())))
            self->endHandshake(ssl);
        return;
    }
    if (!(where & SSL_CB_HANDSHAKE_START) || SSL_get_ex_data(ssl, ConnectionIndex()))
        return;
    auto* self = static_cast<ServerConnections*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), ContextIndex()));
    if (self)
        self->add(const_cast<SSL*>(ssl));
}

void ServerConnections::add(SSL* ssl)
{
    const int fd = SSL_get_fd(ssl);
    if (fd < 0)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    SSL_set_ex_data(ssl, ConnectionIndex(), this);
    sockets_[ssl] = {fd, false};
    if (ending_)
        shutdown(fd, SHUT_RD);
}

void ServerConnections::setAnswering(const SSL* ssl, bool answering)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = sockets_.find(ssl);
    if (it != sockets_.end())
        it->second.answering = answering;
}

void ServerConnections::endHandshake(const SSL* ssl)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = sockets_.find(ssl);
    // A later handshake on the connection (a key update, new tickets) leaves the first time.
    if (it != sockets_.end() && it->second.handshakeEndedMs == 0)
        it->second.handshakeEndedMs = LoopbackService::clockMs();
}

qint64 ServerConnections::handshakeEndedMs(const SSL* ssl)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = sockets_.find(ssl);
    return it == sockets_.end() ? 0 : it->second.handshakeEndedMs;
}

// The library frees a connection before it closes its socket, so a socket in the map is never
// one that the system has given to something else meanwhile.
void ServerConnections::OnFree(void* parent, void* ptr, CRYPTO_EX_DATA*, int, long, void*)
{
    auto* self = static_cast<ServerConnections*>(ptr);
    if (!self)
        return;
    std::lock_guard<std::mutex> lock(self->mutex_);
    self->sockets_.erase(static_cast<const SSL*>(parent));
}

int ServerConnections::ConnectionIndex()
{
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &ServerConnections::OnFree);
    return index;
}
