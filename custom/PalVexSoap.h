#pragma once

#include "soapNORVANESoapProxy.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QMutex>
#include <QString>

#include <array>

// The client of the customer's directory web service: two blocking calls that answer the service's
// data-set table as XML text. Used on worker threads only, one object per call. Every failure (TLS
// set-up, connection, certificate, time-out, HTTP status, SOAP fault, malformed answer) gives an empty
// text and a log line with the runtime's code. A call ends by its deadline (connecting included), an
// answer over the size bound is refused, and Cancel ends a call from another thread.
class PalVexSoap : public NORVANESoapProxy
{
public:
    PalVexSoap();
    ~PalVexSoap() override;
    PalVexSoap(const PalVexSoap&) = delete;
    PalVexSoap& operator=(const PalVexSoap&) = delete;

    // The whole organisation.
    QString GetAllUserProfileXml();
    // One member by login id.
    QString GetUserProfileXml(QString id);
    // From any thread: the call in progress ends at once (or as soon as it has connected) and no
    // later call is sent.
    void Cancel();

    static constexpr int kTimeoutSeconds = 15; // connect, each send and each receive
    static constexpr int kVerifyDepth = 9;     // certificates in the server's chain at most

private:
    // One operation: the request sent with the service's action, the answer's data-set literal as text.
    template<typename Request, typename Response, typename Result>
    QString Call(const char* tag, const char* operation,
                 int (NORVANESoapProxy::*send)(const char*, const char*, Request*, Response&), Request& request,
                 Result* Response::*result);

    // Why the hooks ended the call, logged once.
    void Stop(const char* reason);

    static SOAP_SOCKET Open(struct soap* soap, const char* endpoint, const char* host, int port);
    static int CloseSocket(struct soap* soap, SOAP_SOCKET socket);
    static int Send(struct soap* soap, const char* data, size_t size);
    static size_t Receive(struct soap* soap, char* data, size_t size);
    // The time left for one step in the runtime's form (negative microseconds), at most the per-step
    // time-out; 0 when the deadline has passed or the call was cancelled.
    int StepTimeout();

    // The runtime's own transport, which the hooks above wrap.
    SOAP_SOCKET (*open_)(struct soap*, const char*, const char*, int) = nullptr;
    int (*closeSocket_)(struct soap*, SOAP_SOCKET) = nullptr;
    int (*send_)(struct soap*, const char*, size_t) = nullptr;
    size_t (*receive_)(struct soap*, char*, size_t) = nullptr;

    QDeadlineTimer deadline_;
    int deadlineSeconds_ = 0;
    qint64 maxAnswerBytes_ = 0;
    qint64 received_ = 0;
    bool stopped_ = false;
    QMutex socketMutex_; // guards the two below against Cancel
    SOAP_SOCKET socket_ = SOAP_INVALID_SOCKET;
    bool cancelled_ = false;

    QByteArray serviceNamespace_;
    QByteArray endpoint_;
    std::array<Namespace, 6> namespaces_{};
    bool tlsReady_ = false;
};
