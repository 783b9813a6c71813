#include "SessionGuard.h"
#include "ServiceTokens.h"

#include <QJsonDocument>
#include <QMutexLocker>

namespace {

quint64 SessionUser(const QJsonObject& state, const RecordedRequest& request)
{
    const QByteArray authorization = request.headers.value("authorization");
    const int space = authorization.indexOf(' ');
    if (space < 0)
        return 0;
    return ServiceTokens::userOfAccessToken(state, QString::fromUtf8(authorization.mid(space + 1)));
}

} // namespace

void ErrorReply(ServiceReply& reply, int status, const char* error)
{
    reply.status = status;
    reply.body = QJsonDocument(QJsonObject{{QStringLiteral("error"), QString::fromLatin1(error)}})
                     .toJson(QJsonDocument::Compact);
}

ServiceHandler WithSession(LoopbackService& service, SessionHandler handler)
{
    return [&service, handler = std::move(handler)](const RecordedRequest& request, const QStringList& captures,
                                                    ServiceReply& reply) {
        QMutexLocker lock(&service.stateMutex());
        QJsonObject& state = service.state();
        const quint64 user = SessionUser(state, request);
        if (user == 0)
            return ErrorReply(reply, 401, "invalid_token");
        handler(state, user, request, captures, reply);
    };
}
