#include "PalVexSoap.h"

#include "DirectorySettings.h"

#include "NORVANESoap.nsmap"
#include "common/Log.h"

#include <mutex>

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
    if (!tlsReady_)
        WriteLog(1, QStringLiteral("PalVexSoap::PalVexSoap"), "soap_ssl_client_contexnt failed");

    soap_set_imode(soap, SOAP_C_UTFSTRING);
    soap_set_omode(soap, SOAP_C_UTFSTRING);
    soap->recv_timeout = kTimeoutSeconds;
    soap->send_timeout = kTimeoutSeconds;
    soap->connect_timeout = kTimeoutSeconds;
    soap->accept_timeout = kTimeoutSeconds;
    soap_endpoint = endpoint_.constData();
}

PalVexSoap::~PalVexSoap()
{
    // The runtime must not point at this object's table once it is gone.
    soap_set_namespaces(soap, namespaces);
}

QString PalVexSoap::GetAllUserProfileXml()
{
    static const char tag[] = "PalVexSoap::GetAllUserProfileXml";
    QByteArray version(kClientVersion);
    _ns1__Get_USCORENORVANE_USCOREOrganization request;
    request.ver = version.data();
    _ns1__Get_USCORENORVANE_USCOREOrganizationResponse response;
    const QByteArray action = serviceNamespace_ + "Get_NORVANE_Organization";
    const int code = tlsReady_ && endpoint_.startsWith("https://")
                         ? Get_USCORENORVANE_USCOREOrganization(nullptr, action.constData(), &request, response)
                         : Refusal(tag);
    return DataSet(tag, code, response.Get_USCORENORVANE_USCOREOrganizationResult);
}

QString PalVexSoap::GetUserProfileXml(QString id)
{
    static const char tag[] = "PalVexSoap::GetUserProfileXml";
    QByteArray version(kClientVersion);
    QByteArray login = id.toUtf8();
    _ns1__Get_USCORENORVANE_USCOREMember request;
    request.ver = version.data();
    request.ID = login.data();
    _ns1__Get_USCORENORVANE_USCOREMemberResponse response;
    const QByteArray action = serviceNamespace_ + "Get_NORVANE_Member";
    const int code = tlsReady_ && endpoint_.startsWith("https://")
                         ? Get_USCORENORVANE_USCOREMember(nullptr, action.constData(), &request, response)
                         : Refusal(tag);
    return DataSet(tag, code, response.Get_USCORENORVANE_USCOREMemberResult);
}

int PalVexSoap::Refusal(const char* tag)
{
    WriteLog(1, QString::fromLatin1(tag), "[ERROR]Not sent: %s", tlsReady_ ? "the endpoint is not https" : "no TLS");
    return soap_set_sender_error(soap, "SSL/TLS error", "the directory call needs a verified TLS connection",
                                 SOAP_SSL_ERROR);
}

template<typename Result>
QString PalVexSoap::DataSet(const char* tag, int code, const Result* result)
{
    WriteLog(2, QString::fromLatin1(tag), "soap ret [%d]", code);
    if (code != SOAP_OK || !result || !result->__any)
        return QString();
    return QString::fromUtf8(result->__any);
}
