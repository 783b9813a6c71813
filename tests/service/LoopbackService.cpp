/*
 * Runs five HTTPS servers, one per role, each on its own loopback address but on one common port,
 * and a relay beside them. start() binds the five and gives each a listening thread.
 * Private::handle() then records a request, applies the newest matching fault and otherwise calls
 * the first matching route, or answers 404. Server threads and the test share routes, faults,
 * requests and held requests under one mutex and the JSON state under another. stop() wakes held
 * requests and ends connections before it joins the threads; routes and state survive it for the
 * next start().
 */
#include "LoopbackService.h"

#include "RelayServer.h"
#include "ServerConnections.h"
#include "routes/ReadState.h"
#include "routes/ServiceTokens.h"

#include <httplib.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

namespace {

constexpr size_t kKeepAliveRequests = 1000;

// The order of binding, and the index of a role's server. When no port is asked for, the first
// role gets a free one from the system and the other four have to take the same.
constexpr std::array<ServiceRole, 5> kRoles = {ServiceRole::Auth, ServiceRole::Dispatcher, ServiceRole::Edge,
                                               ServiceRole::Event, ServiceRole::File};

// Routes are tried in the order they were added and the first match wins, so a narrow path has to
// be added before a wide one that covers it.
struct Route
{
    ServiceRole role;
    QByteArray method;
    QRegularExpression path;
    ServiceHandler handler;
};

// Rules are tried newest first. fault.times is the number of uses left: 2 covers two matching
// requests, 0 means used up, and a negative number has no limit. A rule that is used up stays in
// the list and lets older ones have their turn.
struct FaultRule
{
    ServiceRole role;
    QByteArray method;
    QRegularExpression path;
    ServiceFault fault;
};

QRegularExpression anchored(const QString& pattern)
{
    // The pattern has to cover the whole path: "/room/1" does not match "/room/12".
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

// Called for every TLS record; after one is read, the client's segment is acknowledged at once.
// Otherwise the ACK waits for the reply (delayed ACK), while the client, which writes a request's
// headers and its body apart and leaves Nagle's algorithm on, holds the body back until that ACK
// comes: some 40 ms for every request with a body on a kept-alive connection.
void AckReadRecordAtOnce(int writing, int, int contentType, const void*, size_t, SSL* ssl, void*)
{
    // OpenSSL reports a record's header apart from its content, so looking at headers alone gives
    // one call for each record. Linux does not keep quick ACK mode on for good, which is why it is
    // set again here rather than once per connection.
    if (writing || contentType != SSL3_RT_HEADER)
        return;
    const int fd = SSL_get_fd(ssl);
    const int yes = 1;
    if (fd >= 0)
        setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &yes, sizeof(yes));
}

RecordedRequest record(ServiceRole role, const httplib::Request& req)
{
    RecordedRequest r;
    r.role = role;
    r.method = QByteArray::fromStdString(req.method);
    // Taken from the raw target, so percent-encoding stays as the client sent it. The first '?'
    // splits it: "/feed/search/10?group=501" gives the path "/feed/search/10" and the query
    // "group=501". Without a '?' the query is empty.
    const QByteArray target = QByteArray::fromStdString(req.target);
    const int q = target.indexOf('?');
    r.path = q < 0 ? target : target.left(q);
    r.query = q < 0 ? QByteArray() : target.mid(q + 1);
    // Names are stored in lower case because HTTP header names ignore case; look them up in lower
    // case too.
    for (const auto& [name, value] : req.headers)
        r.headers.insert(QByteArray::fromStdString(name).toLower(), QByteArray::fromStdString(value));
    r.body = QByteArray::fromStdString(req.body);
    r.clientPort = quint16(req.remote_port);
    r.receivedMs = LoopbackService::clockMs();
    for (const auto& [name, part] : req.files)
        r.parts.append({QByteArray::fromStdString(part.name), QByteArray::fromStdString(part.filename),
                        QByteArray::fromStdString(part.content_type), QByteArray::fromStdString(part.content)});
    return r;
}

} // namespace

struct LoopbackService::Private
{
    std::array<std::unique_ptr<httplib::SSLServer>, kRoles.size()> servers;
    std::vector<std::thread> threads;
    RelayServer relay;
    ServerConnections connections;
    quint16 port = 0;
    QString error; // why the last start failed
    // Handed to the servers in start(), so a change takes effect with the next start.
    int keepAliveSeconds = LoopbackService::DefaultKeepAliveSeconds;
    // Bytes per second, 0 for no limit. start() looks at it to decide whether the File role gets
    // the paced handler, so it has to be set before.
    qint64 uploadRate = 0;

    mutable std::mutex mutex; // routes, faults, requests, held
    QList<Route> routes;
    QList<FaultRule> faults;
    QList<RecordedRequest> requests;
    std::condition_variable heldChanged;
    // Counts the calls of releaseHeld(); guarded by mutex, like stopping.
    quint64 releaseGeneration = 0;
    bool stopping = false;

    QMutex stateMutex;
    QJsonObject state;
    int stateGeneration = 0; // under stateMutex

    // Atomic because the test sets it while handshakes on server threads count it down.
    std::atomic<int> handshakesToDrop{0};

    static int OnClientHello(SSL* ssl, int* alert, void* arg);
    bool takeFault(const RecordedRequest& req, ServiceFault& out);
    ServiceHandler findRoute(const RecordedRequest& req, QStringList& captures) const;
    void handle(ServiceRole role, const httplib::Request& req, httplib::Response& res);
    void handlePaced(ServiceRole role, const httplib::Request& req, httplib::Response& res,
                     const httplib::ContentReader& reader);
    void waitForRelease();
};

// Drops a connection that dropHandshakes() asked for as its handshake begins: the client sees
// the connection end before any byte of a request could be written.
int LoopbackService::Private::OnClientHello(SSL* ssl, int* alert, void* arg)
{
    auto* d = static_cast<Private*>(arg);
    // Takes one from the counter while it is above zero. Handshakes can run side by side, so the
    // exchange succeeds only if no other thread changed the number in between; if one did, left is
    // loaded anew and tested again. With 1 to drop and two handshakes at once, one takes it to 0
    // and the other reads 0 and goes on. After a success left still holds the old number, above 0,
    // and that is what marks this handshake for dropping.
    int left = d->handshakesToDrop.load();
    while (left > 0 && !d->handshakesToDrop.compare_exchange_weak(left, left - 1)) {
    }
    if (left <= 0)
        return SSL_CLIENT_HELLO_SUCCESS;
    shutdown(SSL_get_fd(ssl), SHUT_RDWR);
    *alert = SSL_AD_HANDSHAKE_FAILURE;
    return SSL_CLIENT_HELLO_ERROR;
}

bool LoopbackService::Private::takeFault(const RecordedRequest& req, ServiceFault& out)
{
    std::lock_guard<std::mutex> lock(mutex);
    for (FaultRule& rule : faults) {
        if (rule.role != req.role || rule.method != req.method || !rule.path.match(req.path).hasMatch())
            continue;
        // A used-up rule is passed over, not treated as a match, so the search goes on to older
        // rules.
        if (rule.fault.times == 0)
            continue;
        if (rule.fault.times > 0)
            --rule.fault.times;
        out = rule.fault;
        return true;
    }
    return false;
}

// Returns a copy: a test may add routes while a handler runs.
ServiceHandler LoopbackService::Private::findRoute(const RecordedRequest& req, QStringList& captures) const
{
    std::lock_guard<std::mutex> lock(mutex);
    for (const Route& route : routes) {
        if (route.role != req.role || route.method != req.method)
            continue;
        const QRegularExpressionMatch m = route.path.match(QString::fromUtf8(req.path));
        if (m.hasMatch()) {
            // The first captured text is the whole match and is left out: "/room/(\d+)/(\d+)" on
            // "/room/7/9" hands the handler "7" and "9".
            captures = m.capturedTexts().mid(1);
            return route.handler;
        }
    }
    return {};
}

void LoopbackService::Private::waitForRelease()
{
    std::unique_lock<std::mutex> lock(mutex);
    // The number seen on arrival is remembered, so a release frees the requests waiting at that
    // moment and not those that come later. If it is 3 here, the wait ends when releaseHeld()
    // makes it 4. A stop ends it too, or the server's thread could not be joined.
    const quint64 generation = releaseGeneration;
    heldChanged.wait(lock, [&] { return stopping || releaseGeneration != generation; });
}

void LoopbackService::Private::handle(ServiceRole role, const httplib::Request& req, httplib::Response& res)
{
    // The logger set in start() takes this mark off once the answer is written. In between, a stop
    // is not free to end the connection.
    connections.setAnswering(req.ssl, true);
    RecordedRequest request = record(role, req);
    request.handshakeEndedMs = connections.handshakeEndedMs(req.ssl);
    {
        // Recorded before a fault acts, so a test can see a request that is still held or delayed,
        // or whose connection gets dropped.
        std::lock_guard<std::mutex> lock(mutex);
        requests.append(request);
    }

    ServiceFault fault;
    // A delay and a hold come first and go together with what follows. Of drop, close and status,
    // the first one set decides the outcome. A fault with none of the three just slows the
    // request, which then goes on to its route.
    const bool faulted = takeFault(request, fault);
    if (faulted && fault.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
    if (faulted && fault.hold)
        waitForRelease();
    if (faulted && fault.drop && req.ssl) {
        // As a service that fails after acting: the client reads the end of the connection and
        // nothing before it.
        shutdown(SSL_get_fd(req.ssl), SHUT_RDWR);
        return;
    }
    if (faulted && fault.close) {
        // A chunked reply that never finishes: the client sees the connection drop.
        res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink&) { return false; });
        return;
    }
    if (faulted && fault.status != 0) {
        res.status = fault.status;
        for (auto it = fault.headers.cbegin(); it != fault.headers.cend(); ++it)
            res.set_header(it.key().toStdString(), it.value().toStdString());
        res.set_content(fault.body.toStdString(), "application/json");
        return;
    }

    QStringList captures;
    const ServiceHandler handler = findRoute(request, captures);
    if (!handler) {
        res.status = 404;
        res.set_content(R"({"error":"not_found"})", "application/json");
        return;
    }
    ServiceReply reply;
    // No lock is held here, so the handler may itself add routes or read the requests; it has to
    // lock stateMutex() when it works on the state.
    handler(request, captures, reply);
    res.status = reply.status;
    for (auto it = reply.headers.cbegin(); it != reply.headers.cend(); ++it)
        res.set_header(it.key().toStdString(), it.value().toStdString());
    // A 204 reply has no content, so with an empty body nothing is set for it. Other statuses get
    // their content type even when the body is empty.
    if (!reply.body.isEmpty() || reply.status != 204)
        res.set_content(reply.body.toStdString(), reply.contentType.toStdString());
}

// Reads the body no faster than the upload rate, then answers as for a body read at once.
void LoopbackService::Private::handlePaced(ServiceRole role, const httplib::Request& req, httplib::Response& res,
                                           const httplib::ContentReader& reader)
{
    // With a content reader the library passes the request on before its body is read. The body is
    // gathered in a copy, as req is const, and handle() then sees a request like those of the
    // other roles.
    httplib::Request full = req;
    const auto started = std::chrono::steady_clock::now();
    qint64 received = 0;
    const auto pace = [&](size_t length) {
        received += qint64(length);
        // The pause is reckoned from the start and the bytes so far, so late wake-ups do not add
        // up. At 100000 bytes per second, 250000 bytes are not passed before 2500 ms.
        std::this_thread::sleep_until(started + std::chrono::milliseconds(received * 1000 / uploadRate));
        std::lock_guard<std::mutex> lock(mutex);
        // False makes the reader give up, so a slow upload does not hold up a stop until its last
        // byte.
        return !stopping;
    };
    bool complete = false;
    if (req.is_multipart_form_data()) {
        auto part = full.files.end();
        complete = reader(
            [&](const httplib::MultipartFormData& header) {
                // Remembers the part whose header came last, since the data calls that follow do
                // not name theirs. The container allows two parts of the same name.
                part = full.files.emplace(header.name, header);
                return true;
            },
            [&](const char* data, size_t length) {
                if (part != full.files.end())
                    part->second.content.append(data, length);
                return pace(length);
            });
    } else {
        complete = reader([&](const char* data, size_t length) {
            full.body.append(data, length);
            return pace(length);
        });
    }
    // A body that breaks off is not handled, so that request is not recorded either.
    if (complete)
        handle(role, full, res);
}

LoopbackService::LoopbackService()
    : d(std::make_unique<Private>())
{}

LoopbackService::~LoopbackService()
{
    stop();
}

qint64 LoopbackService::clockMs()
{
    // A steady clock: the values can be compared with each other but are no time of day, and
    // setting the system's clock does not move them.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString LoopbackService::host(ServiceRole role)
{
    return QStringLiteral("127.0.0.%1").arg(int(role) + 1);
}

QString LoopbackService::roleName(ServiceRole role)
{
    // Indexed by the enum's value, so the names must stay in the order of the enum.
    static const char* const names[] = {"auth", "dispatcher", "edge", "event", "file"};
    return QString::fromLatin1(names[int(role)]);
}

QString LoopbackService::caFile()
{
    return QStringLiteral(NORVANE_SERVICE_DIR "/certs/ca.pem");
}

QString LoopbackService::defaultDemoData()
{
    return QStringLiteral(NORVANE_SERVICE_DIR "/demo-data.json");
}

QString LoopbackService::demoFeedData()
{
    return QStringLiteral(NORVANE_SERVICE_DIR "/demo-feed.json");
}

QUrl LoopbackService::url(ServiceRole role, const QString& path) const
{
    return QUrl(QStringLiteral("https://%1:%2%3").arg(host(role)).arg(d->port).arg(path));
}

bool LoopbackService::start(quint16 port)
{
    // Starting a running service restarts it. On one that is not running, stop() finds nothing to
    // end.
    stop();
    d->error.clear();
    const std::string cert = NORVANE_SERVICE_DIR "/certs/server.pem";
    const std::string key = NORVANE_SERVICE_DIR "/certs/server.key";
    for (int attempt = 0; attempt < 20; ++attempt) {
        bool bound = true;
        quint16 chosen = port;
        for (size_t i = 0; i < kRoles.size() && bound; ++i) {
            auto server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
            if (!server->is_valid()) {
                d->error = QStringLiteral("cannot load the certificate or key");
                return false;
            }
            // Without the library's default SO_REUSEPORT: a second service on a taken port would
            // share its traffic instead of failing. SO_REUSEADDR only lets a restart bind at once
            // over the old service's closing connections.
            server->set_socket_options([](socket_t sock) {
                const int yes = 1;
                setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
            });
            // Replies go out at once: with Nagle's algorithm a reply's last segment waits for the
            // client's delayed ACK (some 40 ms per request with a body).
            server->set_tcp_nodelay(true);
            SSL_CTX_set_msg_callback(server->ssl_context(), &AckReadRecordAtOnce);
            SSL_CTX_set_client_hello_cb(server->ssl_context(), &Private::OnClientHello, d.get());
            d->connections.follow(server->ssl_context());
            // Called once an answer is written: a stop may end the connection from then on.
            server->set_logger([this](const httplib::Request& req, const httplib::Response&) {
                d->connections.setAnswering(req.ssl, false);
            });
            server->set_keep_alive_timeout(d->keepAliveSeconds);
            // The library closes a connection after its fifth request; services keep one for far
            // more, and a client here would pay a new TLS handshake on every fifth read.
            server->set_keep_alive_max_count(kKeepAliveRequests);
            server->set_read_timeout(30);
            const ServiceRole role = kRoles[i];
            const auto handler = [this, role](const httplib::Request& req, httplib::Response& res) {
                d->handle(role, req, res);
            };
            // The library tries handlers with a content reader before the plain ones, so this one
            // takes the File role's POST requests although a plain Post handler follows. Other
            // methods are not paced.
            if (role == ServiceRole::File && d->uploadRate > 0)
                server->Post(".*", [this, role](const httplib::Request& req, httplib::Response& res,
                                                const httplib::ContentReader& reader) {
                    d->handlePaced(role, req, res, reader);
                });
            server->Get(".*", handler);
            server->Post(".*", handler);
            server->Put(".*", handler);
            server->Delete(".*", handler);
            server->Patch(".*", handler);
            server->Options(".*", handler);
            const std::string address = host(role).toStdString();
            if (chosen == 0) {
                const int p = server->bind_to_any_port(address);
                bound = p > 0;
                chosen = quint16(p);
            } else {
                // Cleared so that the message below does not name the reason of some earlier call.
                errno = 0;
                bound = server->bind_to_port(address, chosen);
                if (!bound)
                    d->error = QStringLiteral("cannot listen on %1:%2: %3")
                                   .arg(host(role))
                                   .arg(chosen)
                                   .arg(errno == EADDRINUSE ? QStringLiteral("the port is already in use")
                                                            : QString::fromLocal8Bit(std::strerror(errno)));
            }
            d->servers[i] = std::move(server);
        }
        if (bound) {
            d->error.clear();
            d->port = chosen;
            {
                // The stop() at the top left this set. It has to be false before the threads run,
                // or a held request would be let go at once and a paced upload broken off.
                std::lock_guard<std::mutex> lock(d->mutex);
                d->stopping = false;
            }
            d->connections.reopen();
            // The thread gets a bare pointer; the server stays in d->servers until stop() has
            // joined the thread.
            for (auto& server : d->servers)
                d->threads.emplace_back([s = server.get()] { s->listen_after_bind(); });
            // The relay does not decide the result: if it fails, start() still returns true and
            // errorString() tells of it.
            if (!startRelay())
                d->error = QStringLiteral("cannot start the relay");
            // Bound sockets already listen: connections queue until the threads accept them.
            return true;
        }
        for (auto& server : d->servers)
            server.reset();
        if (port != 0)
            return false; // the asked port is taken on one of the addresses
    }
    d->error = QStringLiteral("cannot find a port free on 127.0.0.1 .. 127.0.0.5");
    return false;
}

bool LoopbackService::startRelay()
{
    // A member may pair for a session that names him or her as its offering or its asked member.
    const auto check = [this](const QString& key, const QString& token) -> quint64 {
        // Keeps the state unchanged by other threads while the token is looked up and the entries
        // are read.
        QMutexLocker lock(&d->stateMutex);
        const quint64 member = ServiceTokens::userOfAccessToken(d->state, token);
        if (member == 0)
            return 0;
        // The first entry with this key decides. A member who is not named in it is refused with
        // 0, the same answer as for an unknown token or key.
        for (const QJsonObject& relay : StateEntries(d->state, "relays")) {
            if (relay.value(QStringLiteral("key")).toString() != key)
                continue;
            const bool party = quint64(relay.value(QStringLiteral("user")).toDouble()) == member ||
                               quint64(relay.value(QStringLiteral("peer")).toDouble()) == member;
            return party ? member : 0;
        }
        return 0;
    };
    // The relay shares the File role's address but takes a free port of its own, so clients need
    // relayAddress() to find it.
    return d->relay.start(host(ServiceRole::File), 0, QStringLiteral(NORVANE_SERVICE_DIR "/certs/server.pem"),
                          QStringLiteral(NORVANE_SERVICE_DIR "/certs/server.key"), check);
}

QString LoopbackService::relayAddress() const
{
    return QStringLiteral("%1:%2").arg(host(ServiceRole::File)).arg(d->relay.port());
}

int LoopbackService::relayPairingLines() const
{
    return d->relay.pairingLines();
}

int LoopbackService::relayPairedSessions() const
{
    return d->relay.pairedSessions();
}

void LoopbackService::setKeepAliveSeconds(int seconds)
{
    d->keepAliveSeconds = seconds;
}

void LoopbackService::setUploadRate(qint64 bytesPerSecond)
{
    // A negative rate becomes 0, which means no limit.
    d->uploadRate = qMax<qint64>(0, bytesPerSecond);
}

QString LoopbackService::errorString() const
{
    return d->error;
}

void LoopbackService::stop()
{
    {
        // Set under the mutex that waitForRelease() holds while it tests its condition, so the
        // change cannot fall between that test and the sleep, where the wake-up would be lost.
        std::lock_guard<std::mutex> lock(d->mutex);
        d->stopping = true;
    }
    d->heldChanged.notify_all();
    for (auto& server : d->servers)
        if (server)
            server->stop();
    // Connections still open end now rather than when their client speaks or times out.
    d->connections.endAll();
    d->relay.stop();
    // Joined after held requests, servers and connections were told to end, since a thread still
    // busy with one of them would keep this waiting. The servers are destroyed after it, because
    // the threads use them until they return.
    for (std::thread& t : d->threads)
        t.join();
    d->threads.clear();
    for (auto& server : d->servers)
        server.reset();
    d->port = 0;
}

bool LoopbackService::isStopping() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->stopping;
}

quint16 LoopbackService::port() const
{
    return d->port;
}

void LoopbackService::route(ServiceRole role, const QByteArray& method, const QString& pathRegex,
                            ServiceHandler handler)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->routes.append({role, method, anchored(pathRegex), std::move(handler)});
}

void LoopbackService::setFault(ServiceRole role, const QByteArray& method, const QString& pathRegex,
                               const ServiceFault& fault)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->faults.prepend({role, method, anchored(pathRegex), fault}); // the newest rule wins
}

void LoopbackService::clearFaults()
{
    // A request that is already held keeps waiting after this; releaseHeld() or a stop lets it go.
    std::lock_guard<std::mutex> lock(d->mutex);
    d->faults.clear();
    d->handshakesToDrop = 0;
}

void LoopbackService::dropHandshakes(int count)
{
    // Replaces the number still left rather than adding to it.
    d->handshakesToDrop = count;
}

void LoopbackService::releaseHeld()
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        ++d->releaseGeneration;
    }
    d->heldChanged.notify_all();
}

QList<RecordedRequest> LoopbackService::requests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->requests;
}

void LoopbackService::clearRequests()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->requests.clear();
}

QList<RecordedRequest> LoopbackService::takeRequests()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Reads and empties the list under one lock. With requests() followed by clearRequests(), a
    // request that arrives between the two calls would be lost.
    return std::exchange(d->requests, {});
}

QJsonObject& LoopbackService::state()
{
    // A bare reference into shared data: hold stateMutex() for as long as it is used.
    return d->state;
}

QMutex& LoopbackService::stateMutex()
{
    return d->stateMutex;
}

namespace {

// The target is written after the whole file has been parsed, so on failure it keeps what it held.
// JSON whose top level is not an object counts as a failure.
bool ReadJsonObject(const QString& jsonFile, QJsonObject& object)
{
    QFile file(jsonFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    object = doc.object();
    return true;
}

} // namespace

bool LoopbackService::loadDemoData(const QString& jsonFile)
{
    QJsonObject object;
    if (!ReadJsonObject(jsonFile, object))
        return false;
    // Locked after the file is read, so server threads do not wait for the disk. A file that
    // cannot be used leaves the old state and its generation in place.
    QMutexLocker lock(&d->stateMutex);
    d->state = object;
    ++d->stateGeneration;
    return true;
}

int LoopbackService::stateGeneration() const
{
    // Takes no lock itself, so the caller has to hold stateMutex(); the mutex is not recursive and
    // could not be locked here a second time.
    return d->stateGeneration;
}

bool LoopbackService::mergeDemoData(const QString& jsonFile)
{
    QJsonObject object;
    if (!ReadJsonObject(jsonFile, object))
        return false;
    QMutexLocker lock(&d->stateMutex);
    // Adds to the arrays and replaces no entry: [1, 2] in the state and [3] in the file give [1,
    // 2, 3]. A key new to the state starts from an empty array, and an entry found on both sides
    // is in there twice. The generation does not change, unlike after loadDemoData().
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        QJsonArray entries = d->state.value(it.key()).toArray();
        for (const QJsonValue& entry : it.value().toArray())
            entries.append(entry);
        d->state.insert(it.key(), entries);
    }
    return true;
}
