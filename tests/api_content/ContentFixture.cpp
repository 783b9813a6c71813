#include "ContentFixture.h"

#include "routes/ServiceRoutes.h"
#include "routes/ServiceTokens.h"

#include <QJsonDocument>
#include <QMutexLocker>
#include <QRegularExpression>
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

ContentFixture::ContentFixture()
{
    if (!service.loadDemoData(LoopbackService::defaultDemoData()))
        qFatal("no demo data");
    {
        QMutexLocker lock(&service.stateMutex());
        ServiceTokens::insertAccessToken(service.state(), QStringLiteral("tok"), 1001);
    }
    RegisterServiceRoutes(service);
    if (!service.start())
        qFatal("the loopback service does not start");
    Norvaneapi::SetServicePort(service.port());
    Norvaneapi::SetExtraCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    Norvaneapi::SetServerInfo(Role(ServiceRole::Auth), Role(ServiceRole::Edge), Role(ServiceRole::Event),
                              Role(ServiceRole::File));
    Norvaneapi::SetDispatcherInfo(api_version_1, LoopbackService::host(ServiceRole::Dispatcher));
    reset();
}

ContentFixture::~ContentFixture()
{
    service.stop();
}

void ContentFixture::reset()
{
    Norvaneapi::SetTokenType(QStringLiteral("Bearer"));
    Norvaneapi::SetAccessToken(QStringLiteral("tok"));
    Norvaneapi::SetRequestTimeouts(10000, 10000);
    service.clearFaults();
    service.clearRequests();
}

void ContentFixture::answer(ServiceRole role, const QByteArray& method, const QString& path, int status,
                            const QByteArray& body)
{
    ServiceFault fault;
    fault.status = status;
    fault.body = body;
    fault.times = 1;
    service.setFault(role, method, QRegularExpression::escape(path), fault);
}

RecordedRequest ContentFixture::lastRequest() const
{
    const QList<RecordedRequest> all = service.requests();
    return all.isEmpty() ? RecordedRequest() : all.last();
}

QJsonObject BodyObject(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}
