#include "PalVexSoap.h"

#include "DirectorySettings.h"

#include "common/foundation/Log.h"

#include <QMutexLocker>

#include <mutex>

#include <sys/socket.h>

namespace {

const char kClientVersion[] = "NORVANE MESSENGER SERVER";

// Once per process, before the first TLS context: the runtime's OpenSSL set-up. OpenSSL 3 is safe
// for several threads by itself and frees its global state at exit.
void InitTlsOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { soap_ssl_init(); });
}

} // namespace

PalVexSoap::PalVexSoap()
{
    InitTlsOnce();
    const DirectorySettings settings = DirectorySettings::Current();
    serviceNamespace_ = settings.serviceNamespace.toUtf8();
    endpoint_ = settings.endpoint.toUtf8();

    // Written as SOAP 1.2, a SOAP 1.1 answer accepted; the service's namespace is the deployment's.
    namespaces_ = {{
        {"SOAP-ENV", "http://www.w3.org/2003/05/soap-envelope", "http://schemas.xmlsoap.org/soap/envelope/", nullptr},
        {"SOAP-ENC", "http://www.w3.org/2003/05/soap-encoding", "http://schemas.xmlsoap.org/soap/encoding/", nullptr},
        {"xsi", "http://www.w3.org/2001/XMLSchema-instance", "http://www.w3.org/*/XMLSchema-instance", nullptr},
        {"xsd", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/*/XMLSchema", nullptr},
        {"ns1", serviceNamespace_.constData(), nullptr, nullptr},
        {nullptr, nullptr, nullptr, nullptr},
    }};
    soap_set_namespaces(soap, namespaces_.data());

    // TLS 1.2 or later, the server's chain verified against the system store plus the extra CA file,
    // and its certificate must name the endpoint's host.
    const QByteArray caFile = settings.caFile.toLocal8Bit();
    tlsReady_ =
        soap_ssl_client_context(soap, SOAP_SSL_REQUIRE_SERVER_AUTHENTICATION | SOAP_TLSv1_2 | SOAP_TLSv1_3, nullptr,
                                nullptr, caFile.isEmpty() ? nullptr : caFile.constData(), nullptr, nullptr) == SOAP_OK;
    if (tlsReady_ && soap->ctx) {
        // Our own floor, whatever the system's policy allows.
        SSL_CTX_set_min_proto_version(soap->ctx, TLS1_2_VERSION);
        SSL_CTX_set_options(soap->ctx, SSL_OP_NO_TICKET);
        SSL_CTX_set_verify_depth(soap->ctx, kVerifyDepth);
    }
    if (!tlsReady_)
        WriteLog(1, QStringLiteral("PalVexSoap::PalVexSoap"), "soap_ssl_client_contexnt failed");

    soap_set_imode(soap, SOAP_C_UTFSTRING);
    soap_set_omode(soap, SOAP_C_UTFSTRING);
    soap->recv_timeout = kTimeoutSeconds;
    soap->send_timeout = kTimeoutSeconds;
    soap->connect_timeout = kTimeoutSeconds;
    soap->accept_timeout = kTimeoutSeconds;
    soap_endpoint = endpoint_.constData();

    deadlineSeconds_ = settings.callDeadlineSeconds;
    maxAnswerBytes_ = settings.maxAnswerBytes;
    soap->recv_maxlength = ULONG64(maxAnswerBytes_);
    soap->user = this;
    open_ = soap->fopen;
    closeSocket_ = soap->fclosesocket;
    send_ = soap->fsend;
    receive_ = soap->frecv;
    soap->fopen = &PalVexSoap::Open;
    soap->fclosesocket = &PalVexSoap::CloseSocket;
    soap->fsend = &PalVexSoap::Send;
    soap->frecv = &PalVexSoap::Receive;
}

PalVexSoap::~PalVexSoap()
{
    // The runtime must not point at this object's table once it is gone.
    soap_set_namespaces(soap, namespaces);
}

void PalVexSoap::Cancel()
{
    QMutexLocker lock(&socketMutex_);
    cancelled_ = true;
    if (soap_valid_socket(socket_))
        ::shutdown(socket_, SHUT_RDWR);
}

void PalVexSoap::Stop(const char* reason)
{
    if (stopped_)
        return;
    stopped_ = true;
    WriteLog(1, QStringLiteral("PalVexSoap::Stop"), "[ERROR]%s", reason);
}

int PalVexSoap::StepTimeout()
{
    {
        QMutexLocker lock(&socketMutex_);
        if (cancelled_) {
            Stop("cancelled");
            return 0;
        }
    }
    const qint64 left = deadline_.remainingTime();
    if (left == 0) {
        Stop(qPrintable(QStringLiteral("no answer within %1 s").arg(deadlineSeconds_)));
        return 0;
    }
    return -int(qMin<qint64>(left, qint64(kTimeoutSeconds) * 1000) * 1000);
}

SOAP_SOCKET PalVexSoap::Open(struct soap* soap, const char* endpoint, const char* host, int port)
{
    auto* self = static_cast<PalVexSoap*>(soap->user);
    soap->connect_timeout = self->StepTimeout();
    if (soap->connect_timeout == 0) {
        soap->error = SOAP_TCP_ERROR;
        return SOAP_INVALID_SOCKET;
    }
    const SOAP_SOCKET socket = self->open_(soap, endpoint, host, port);
    QMutexLocker lock(&self->socketMutex_);
    self->socket_ = socket;
    if (self->cancelled_ && soap_valid_socket(socket))
        ::shutdown(socket, SHUT_RDWR);
    return socket;
}

int PalVexSoap::CloseSocket(struct soap* soap, SOAP_SOCKET socket)
{
    auto* self = static_cast<PalVexSoap*>(soap->user);
    {
        QMutexLocker lock(&self->socketMutex_);
        if (socket == self->socket_)
            self->socket_ = SOAP_INVALID_SOCKET;
    }
    return self->closeSocket_(soap, socket);
}

int PalVexSoap::Send(struct soap* soap, const char* data, size_t size)
{
    auto* self = static_cast<PalVexSoap*>(soap->user);
    soap->send_timeout = self->StepTimeout();
    if (soap->send_timeout == 0)
        return SOAP_EOF;
    return self->send_(soap, data, size);
}

size_t PalVexSoap::Receive(struct soap* soap, char* data, size_t size)
{
    auto* self = static_cast<PalVexSoap*>(soap->user);
    if (self->stopped_)
        return 0;
    soap->recv_timeout = self->StepTimeout();
    if (soap->recv_timeout == 0)
        return 0;
    const size_t got = self->receive_(soap, data, size);
    if (got == 0)
        self->StepTimeout(); // says why, when the deadline or a cancel ended the wait
    self->received_ += qint64(got);
    if (self->received_ > self->maxAnswerBytes_) {
        self->Stop(qPrintable(QStringLiteral("answer over %1 bytes refused").arg(self->maxAnswerBytes_)));
        return 0;
    }
    return self->stopped_ ? 0 : got;
}

QString PalVexSoap::GetAllUserProfileXml()
{
    QByteArray version(kClientVersion);
    _ns1__Get_USCORENORVANE_USCOREOrganization request;
    request.ver = version.data();
    return Call("PalVexSoap::GetAllUserProfileXml", "Get_NORVANE_Organization",
                &NORVANESoapProxy::Get_USCORENORVANE_USCOREOrganization, request,
                &_ns1__Get_USCORENORVANE_USCOREOrganizationResponse::Get_USCORENORVANE_USCOREOrganizationResult);
}

QString PalVexSoap::GetUserProfileXml(QString id)
{
    QByteArray version(kClientVersion);
    QByteArray login = id.toUtf8();
    _ns1__Get_USCORENORVANE_USCOREMember request;
    request.ver = version.data();
    request.ID = login.data();
    return Call("PalVexSoap::GetUserProfileXml", "Get_NORVANE_Member",
                &NORVANESoapProxy::Get_USCORENORVANE_USCOREMember, request,
                &_ns1__Get_USCORENORVANE_USCOREMemberResponse::Get_USCORENORVANE_USCOREMemberResult);
}

template<typename Request, typename Response, typename Result>
QString PalVexSoap::Call(const char* tag, const char* operation,
                         int (NORVANESoapProxy::*send)(const char*, const char*, Request*, Response&), Request& request,
                         Result* Response::*result)
{
    const QString logTag = QString::fromLatin1(tag);
    Response response;
    int code = SOAP_SSL_ERROR;
    if (!tlsReady_ || !endpoint_.startsWith("https://")) {
        // Never in the clear, never unverified.
        WriteLog(1, logTag, "[ERROR]Not sent: %s", tlsReady_ ? "the endpoint is not https" : "no TLS");
    } else {
        const QByteArray action = serviceNamespace_ + operation;
        deadline_.setRemainingTime(qint64(deadlineSeconds_) * 1000);
        received_ = 0;
        stopped_ = false;
        code = (this->*send)(nullptr, action.constData(), &request, response);
    }
    WriteLog(2, logTag, "soap ret [%d]", code);
    const Result* table = response.*result;
    if (code != SOAP_OK || !table || !table->__any)
        return QString();
    return QString::fromUtf8(table->__any);
}
