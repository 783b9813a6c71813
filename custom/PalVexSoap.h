#pragma once

#include "soapNORVANESoapProxy.h"

#include <QByteArray>
#include <QString>

#include <array>

// The client of the customer's directory web service: two blocking calls that answer the service's
// data-set table as XML text. Used on worker threads only, one object per call. Every failure (TLS
// set-up, connection, certificate, time-out, HTTP status, SOAP fault, malformed answer) gives an empty
// text and a log line with the runtime's code.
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

    static constexpr int kTimeoutSeconds = 15; // connect, each send and each receive
    static constexpr int kVerifyDepth = 9;     // certificates in the server's chain at most

private:
    // One operation: the request sent with the service's action, the answer's data-set literal as text.
    template<typename Request, typename Response, typename Result>
    QString Call(const char* tag, const char* operation,
                 int (NORVANESoapProxy::*send)(const char*, const char*, Request*, Response&), Request& request,
                 Result* Response::*result);

    QByteArray serviceNamespace_;
    QByteArray endpoint_;
    std::array<Namespace, 6> namespaces_{};
    bool tlsReady_ = false;
};
