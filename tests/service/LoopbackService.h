#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMultiMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

// The server roles of the hosted service; each listens on its own loopback address.
enum class ServiceRole
{
    Auth,
    Dispatcher,
    Edge,
    Event,
    File
};

struct UploadedPart
{
    QByteArray name;
    QByteArray fileName;
    QByteArray contentType;
    QByteArray content;
};

struct RecordedRequest
{
    ServiceRole role = ServiceRole::Auth;
    QByteArray method;
    QByteArray path;
    QByteArray query;                          // raw, without '?'
    QMultiMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QList<UploadedPart> parts; // multipart/form-data bodies
    quint16 clientPort = 0;    // the client's end of the connection: requests of one connection share it
    // On LoopbackService::clockMs(): when the request was read, and when the TLS handshake of its
    // connection ended (0 when unknown). A client writes no request before its handshake has ended.
    qint64 receivedMs = 0;
    qint64 handshakeEndedMs = 0;
};

struct ServiceReply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QMultiMap<QByteArray, QByteArray> headers;
};

// What a test makes a route do instead of (or before) answering normally.
struct ServiceFault
{
    int delayMs = 0;    // wait before answering
    bool hold = false;  // wait until releaseHeld() or stop()
    bool close = false; // drop the connection without a complete reply
    bool drop = false;  // drop the connection once the request is read, before any byte of a reply
    int status = 0;     // answer this status instead of calling the handler
    QByteArray body;    // body of that answer
    QMultiMap<QByteArray, QByteArray> headers; // and its headers
    int times = -1;                            // how many requests the fault applies to; -1 for all
};

using ServiceHandler =
    std::function<void(const RecordedRequest& request, const QStringList& captures, ServiceReply& reply)>;

// A stand-in of the hosted service on loopback: HTTPS on one port of 127.0.0.1 .. 127.0.0.5, one role
// per address, a route table, in-memory state, fault injection and a record of what was received.
class LoopbackService
{
public:
    LoopbackService();
    ~LoopbackService();
    LoopbackService(const LoopbackService&) = delete;
    LoopbackService& operator=(const LoopbackService&) = delete;

    bool start(quint16 port = 0); // 0 picks a port free on all five addresses
    QString errorString() const;  // why start() failed, such as a port that is taken
    // How long a connection may stay idle between requests before the service closes it, as
    // servers do; takes effect at the next start(). Tests shorten it to meet that close often.
    static constexpr int DefaultKeepAliveSeconds = 1;
    void setKeepAliveSeconds(int seconds);
    // The most bytes a second the file role reads of a request body, so that a person can watch an
    // upload's progress; 0, the default, reads at full speed. Takes effect at the next start().
    void setUploadRate(qint64 bytesPerSecond);
    void stop();
    // True from the start of stop(): handlers that wait (the event long poll) end their wait.
    bool isStopping() const;
    quint16 port() const;
    // The relay of direct transfers, on the file role's address: "host:port" as the service hands
    // it out, and what it has seen.
    QString relayAddress() const;
    int relayPairingLines() const;
    int relayPairedSessions() const;

    // The monotonic clock of the requests' times, in milliseconds.
    static qint64 clockMs();

    static QString host(ServiceRole role);
    static QString roleName(ServiceRole role);
    static QString caFile();
    static QString defaultDemoData();
    // The demo's many posts (with pictures, files, likes and replies) that the feed lists page through.
    static QString demoFeedData();
    QUrl url(ServiceRole role, const QString& path) const;

    void route(ServiceRole role, const QByteArray& method, const QString& pathRegex, ServiceHandler handler);
    void setFault(ServiceRole role, const QByteArray& method, const QString& pathRegex, const ServiceFault& fault);
    void clearFaults();
    // Drops the next count connections, of any role, as their TLS handshake begins.
    void dropHandshakes(int count);
    void releaseHeld();

    QList<RecordedRequest> requests() const;
    void clearRequests();
    // The requests received so far, removed from the record at once: a long run reads them in
    // turns without losing one that arrives in between.
    QList<RecordedRequest> takeRequests();

    // Handlers lock stateMutex() around every use of state().
    QJsonObject& state();
    QMutex& stateMutex();
    bool loadDemoData(const QString& jsonFile);
    // Rises with every load of demo data, under stateMutex(): a handler that waits can tell that the
    // state it began with has been replaced.
    int stateGeneration() const;
    // Appends the entries of every array of the file to the state's array of the same key.
    bool mergeDemoData(const QString& jsonFile);

private:
    bool startRelay();

    struct Private;
    std::unique_ptr<Private> d;
};
