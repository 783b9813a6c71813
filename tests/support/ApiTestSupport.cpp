#include "ApiTestSupport.h"

#include "routes/ServiceRoutes.h"
#include "routes/ServiceTokens.h"

#include <QJsonObject>
#include <QMutexLocker>
#include <QSslCertificate>

namespace {
server_info Role(const QString& host)
{
    server_info info;
    info.host = host;
    info.scheme = 2;
    return info;
}
} // namespace

bool ServiceFixture::start(api_version version)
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
    configureRoles(true);
    Norvaneapi::SetDispatcherInfo(version, LoopbackService::host(ServiceRole::Dispatcher));
    Norvaneapi::SetRequestTimeouts(10000, 10000);
    return true;
}

void ServiceFixture::configureRoles(bool fileOnLoopback)
{
    Norvaneapi::SetServerInfo(
        Role(LoopbackService::host(ServiceRole::Auth)), Role(LoopbackService::host(ServiceRole::Edge)),
        Role(LoopbackService::host(ServiceRole::Event)),
        Role(fileOnLoopback ? LoopbackService::host(ServiceRole::File) : QStringLiteral("files.elsewhere.test")));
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

QList<RecordedRequest> ServiceFixture::requests(const QByteArray& method, const QByteArray& pathPart) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest& request : requests(pathPart)) {
        if (request.method == method)
            matching.append(request);
    }
    return matching;
}

QList<RecordedRequest> ServiceFixture::requests(const QByteArray& pathPart) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest& request : service.requests()) {
        if (request.path.contains(pathPart))
            matching.append(request);
    }
    return matching;
}
