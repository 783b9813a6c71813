/*
 * Accepts TLS connections, reads one pairing line from a client, and joins two clients that
 * present the same key into a two-way byte stream. start() opens the listening socket on the
 * caller's thread, then hands the listener to the relay thread, where connections, the check
 * callback and forwarding run. A socket goes from line reading to refusal, or to waiting under its
 * key until a second one arrives and both are paired. The counters are atomics because the
 * listener raises them on the relay thread while callers read them from another.
 */
#include "RelayServer.h"

#include <QFile>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>

#include <atomic>

namespace {

// A pairing line is a key and a token; anything longer is not one.
constexpr int kMaxLineBytes = 4096;

class RelayListener : public QTcpServer
{
public:
    RelayListener(QSslCertificate certificate, QSslKey key, RelayServer::Check check, std::atomic<int>& lines,
                  std::atomic<int>& paired)
        : certificate_(std::move(certificate))
        , key_(std::move(key))
        , check_(std::move(check))
        , lines_(lines)
        , paired_(paired)
    {}

protected:
    // Runs on the relay thread, so the socket, a child of the listener, belongs to the thread that
    // serves it.
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(certificate_);
        socket->setPrivateKey(key_);
        socket->setPeerVerifyMode(QSslSocket::VerifyNone); // clients are not asked for certificates
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { ReadLine(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] { Drop(socket); });
        connect(socket, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), socket,
                [socket](const QList<QSslError>&) { socket->abort(); });
        socket->startServerEncryption();
    }

private:
    struct Waiting
    {
        QPointer<QSslSocket> socket;
    };

    // A line may arrive in pieces, so bytes gather per socket until CRLF appears. Without one,
    // 4096 bytes still wait and 4097 are refused.
    void ReadLine(QSslSocket* socket)
    {
        QByteArray& line = lineBuffers_[socket];
        line += socket->readAll();
        const int end = line.indexOf("\r\n");
        if (end < 0) {
            if (line.size() > kMaxLineBytes)
                Refuse(socket);
            return;
        }
        // Counted before the check, so refused lines count too.
        ++lines_;
        const QString text = QString::fromUtf8(line.left(end));
        const QByteArray rest = line.mid(end + 2);
        lineBuffers_.remove(socket);
        // Stops line reading: bytes that arrive from here on stay in the socket's own buffer until
        // Pair() reads them. This also removes the Drop() connection, hence the reconnect below.
        socket->disconnect(this);
        connect(socket, &QSslSocket::disconnected, this, [this, socket] { Drop(socket); });
        // The first slash splits the line: "k1/t1" gives slash 2, key "k1" and token "t1". Without
        // a slash the member is 0 and the check is not called.
        const int slash = text.indexOf(QLatin1Char('/'));
        const QString key = slash < 0 ? QString() : text.left(slash);
        const quint64 member = slash < 0 ? 0 : check_(key, text.mid(slash + 1));
        if (member == 0)
            return Refuse(socket);
        // Creates an empty entry for a new key. The QPointer is also null when the earlier socket
        // has been deleted, so the newcomer then takes the waiting place.
        Waiting& waiting = waiting_[key];
        if (!waiting.socket) {
            waiting = {socket};
            pendingBytes_[socket] = rest;
            return;
        }
        // Copied out first, because removing the entry invalidates the reference to it.
        QSslSocket* first = waiting.socket;
        waiting_.remove(key);
        Pair(first, pendingBytes_.take(first), socket, rest);
    }

    void Pair(QSslSocket* first, const QByteArray& firstRest, QSslSocket* second, const QByteArray& secondRest)
    {
        ++paired_;
        // Peers wait for each small acknowledgement: forward it at once.
        first->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        second->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        first->write("1\r\n");
        second->write("2\r\n");
        for (auto [from, to] : {std::pair{first, second}, std::pair{second, first}}) {
            const QPointer<QSslSocket> target(to);
            connect(from, &QSslSocket::readyRead, this, [from, target] {
                if (target)
                    target->write(from->readAll());
            });
            // When one side closes, the other is closed through disconnectFromHost(), which sends
            // data still queued before it disconnects.
            connect(from, &QSslSocket::disconnected, this, [target] {
                if (target)
                    target->disconnectFromHost();
            });
            // What arrived while the first one waited.
            if (from->bytesAvailable() > 0)
                to->write(from->readAll());
        }
        if (!firstRest.isEmpty())
            second->write(firstRest);
        if (!secondRest.isEmpty())
            first->write(secondRest);
    }

    void Refuse(QSslSocket* socket)
    {
        lineBuffers_.remove(socket);
        socket->disconnect(this);
        // Takes over from Drop(), which was just disconnected; it is connected before the close so
        // that the signal cannot be missed.
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->write("0\r\n");
        socket->disconnectFromHost();
    }

    // Also runs for paired sockets, which no longer have a waiting entry. Entries are keyed by
    // relay key, so finding a socket takes a scan.
    void Drop(QSslSocket* socket)
    {
        lineBuffers_.remove(socket);
        pendingBytes_.remove(socket);
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            if (!it->socket || it->socket == socket)
                it = waiting_.erase(it);
            else
                ++it;
        }
        socket->deleteLater();
    }

    QSslCertificate certificate_;
    QSslKey key_;
    RelayServer::Check check_;
    std::atomic<int>& lines_;
    std::atomic<int>& paired_;
    QHash<QSslSocket*, QByteArray> lineBuffers_;
    QHash<QSslSocket*, QByteArray> pendingBytes_;
    QHash<QString, Waiting> waiting_;
};

// Deletes the listener on itself once its event loop has ended. A deferred delete would be lost
// when the service stops after the application object is gone: events are no longer delivered then,
// and a test's function-level fixture stops its service only at exit.
class RelayThread : public QThread
{
public:
    RelayListener* listener = nullptr; // set before start()

protected:
    void run() override
    {
        exec();
        delete listener;
        listener = nullptr;
    }
};

} // namespace

struct RelayServer::Private
{
    RelayThread thread;
    RelayListener* listener = nullptr;
    quint16 port = 0;
    std::atomic<int> lines{0};
    std::atomic<int> paired{0};
};

RelayServer::RelayServer()
    : d(std::make_unique<Private>())
{}

RelayServer::~RelayServer()
{
    stop();
}

// A running relay is stopped first, even if this start then fails. The check is called on the
// relay thread, so whatever it shares with other threads needs locking.
bool RelayServer::start(const QString& host, quint16 port, const QString& certFile, const QString& keyFile, Check check)
{
    stop();
    QFile certSource(certFile);
    QFile keySource(keyFile);
    if (!certSource.open(QIODevice::ReadOnly) || !keySource.open(QIODevice::ReadOnly))
        return false;
    QSslCertificate certificate(&certSource, QSsl::Pem);
    QSslKey key(&keySource, QSsl::Rsa, QSsl::Pem);
    if (certificate.isNull() || key.isNull())
        return false;
    d->lines = 0;
    d->paired = 0;
    d->listener = new RelayListener(certificate, key, std::move(check), d->lines, d->paired);
    // Listening before the move lets a failure be returned directly, and the port is known before
    // the thread starts.
    if (!d->listener->listen(QHostAddress(host), port)) {
        delete d->listener;
        d->listener = nullptr;
        return false;
    }
    d->port = d->listener->serverPort();
    d->listener->moveToThread(&d->thread);
    d->thread.listener = d->listener;
    d->thread.start();
    return true;
}

// Does nothing when no listener is running, so start() and the destructor can call it freely. The
// counters keep their values until the next successful load of certificate and key.
void RelayServer::stop()
{
    if (!d->listener)
        return;
    d->thread.quit();
    // The listener holds references to the counters in Private and is deleted at the end of run(),
    // so the thread must finish before Private goes away or a new listener is set.
    d->thread.wait();
    d->listener = nullptr;
    d->port = 0;
}

quint16 RelayServer::port() const
{
    return d->port;
}

int RelayServer::pairingLines() const
{
    return d->lines;
}

int RelayServer::pairedSessions() const
{
    return d->paired;
}
