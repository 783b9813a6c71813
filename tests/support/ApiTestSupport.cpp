#include "ApiTestSupport.h"

#include "routes/ServiceRoutes.h"
#include "routes/ServiceTokens.h"

#include <QJsonObject>
#include <QMutexLocker>
#include <QSslCertificate>

namespace {
server_info Role(ServiceRole role)
{
    server_info info;
    info.host = LoopbackService::host(role);
    info.scheme = 2;
    return info;
}
} // namespace

bool ServiceFixture::start()
{
    if (!service.loadDemoData(LoopbackService::defaultDemoData()))
        return false;
    {
        QMutexLocker lock(&service.stateMutex());
        ServiceTokens::insertAccessToken(service.state(), QStringLiteral("tok"), 1001);
    }
    RegisterServiceRoutes(service);
    if (!service.start())
        return false;
    Norvaneapi::SetServicePort(service.port());
    Norvaneapi::SetExtraCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    Norvaneapi::SetServerInfo(Role(ServiceRole::Auth), Role(ServiceRole::Edge), Role(ServiceRole::Event),
                              Role(ServiceRole::File));
    Norvaneapi::SetDispatcherInfo(api_version_3, LoopbackService::host(ServiceRole::Dispatcher));
    Norvaneapi::SetRequestTimeouts(10000, 10000);
    return true;
}

void ServiceFixture::reset()
{
    Norvaneapi::SetTokenType(QStringLiteral("Bearer"));
    Norvaneapi::SetAccessToken(QStringLiteral("tok"));
    service.clearFaults();
    service.clearRequests();
}

void ServiceFixture::answer(ServiceRole role, const QByteArray& method, int status, const QByteArray& body, int times)
{
    ServiceFault fault;
    fault.status = status;
    fault.body = body;
    fault.times = times;
    service.setFault(role, method, QStringLiteral(".*"), fault);
}

RecordedRequest ServiceFixture::lastRequest() const
{
    const QList<RecordedRequest> requests = service.requests();
    return requests.isEmpty() ? RecordedRequest() : requests.last();
}
