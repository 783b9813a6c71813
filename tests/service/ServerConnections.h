#pragma once

#include <QtGlobal>

#include <openssl/ssl.h>

#include <map>
#include <mutex>

// The sockets of the TLS connections that servers have open, from the first step of their handshake
// until the library frees them. A server's stop only closes its listening socket; a worker that
// waits for a silent client (a handshake or a request half sent) would wait out the whole read
// time-out before the server's threads can be joined. endAll() ends those waits at once.
class ServerConnections
{
public:
    ServerConnections() = default;
    ServerConnections(const ServerConnections&) = delete;
    ServerConnections& operator=(const ServerConnections&) = delete;

    // Follows every connection of ctx from now on; this object outlives them.
    void follow(SSL_CTX* ctx);
    // Ends the reading side of every open socket that is not being answered, and of every one that
    // begins its handshake until reopen(): a wait for the client ends at once. A connection being
    // answered is left to write its answer; its worker sees the server stopped right after that.
    void endAll();
    void reopen();

    // Whether a request of the connection of ssl is being answered: from when its handler starts
    // until its answer is written (the server's logger runs then).
    void setAnswering(const SSL* ssl, bool answering);
    // When the first handshake of the connection of ssl ended, on LoopbackService::clockMs(); 0 before.
    qint64 handshakeEndedMs(const SSL* ssl);

private:
    // OpenSSL's index of the object on each connection, whose free callback tells it the connection is gone.
    static int ConnectionIndex();
    static void OnInfo(const SSL* ssl, int where, int ret);
    static void OnFree(void* parent, void* ptr, CRYPTO_EX_DATA* data, int index, long argl, void* argp);
    void add(SSL* ssl);
    void endHandshake(const SSL* ssl);

    struct Socket
    {
        int fd = -1;
        bool answering = false;
        qint64 handshakeEndedMs = 0;
    };
    std::mutex mutex_;
    std::map<const SSL*, Socket> sockets_;
    bool ending_ = false;
};
