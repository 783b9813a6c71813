#include "LoopbackService.h"
#include "ServiceRoutes.h"

#include <QJsonDocument>
#include <QMutexLocker>

// "/_service/state" on every role: the demo data as the service holds it now, for people and tests
// that want to see what the stand-in knows. The real service has no such path.
void RegisterIntrospectionRoutes(LoopbackService& service)
{
    const auto handler = [&service](const RecordedRequest& request, const QStringList&, ServiceReply& reply) {
        QMutexLocker lock(&service.stateMutex());
        QJsonObject body = service.state();
        body.insert(QStringLiteral("role"), LoopbackService::roleName(request.role));
        reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    };
    for (ServiceRole role :
         {ServiceRole::Auth, ServiceRole::Dispatcher, ServiceRole::Edge, ServiceRole::Event, ServiceRole::File})
        service.route(role, "GET", QStringLiteral("/_service/state"), handler);
}
