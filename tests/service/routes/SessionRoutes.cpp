#include "LoopbackService.h"
#include "ServiceRoutes.h"
#include "ServiceTokens.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QUrlQuery>

// Sign-in and tokens: the dispatcher's server list and the auth server's OAuth 2 token endpoint,
// token information and single-sign-on tokens.
namespace {

QByteArray json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

void refuse(ServiceReply& reply, int status, const char* error)
{
    reply.status = status;
    reply.body = json({{"error", QString::fromLatin1(error)}});
}

// The state's "server_groups" when a test set them, else one group naming this stand-in's roles.
QJsonArray serverGroups(const LoopbackService& service, const QJsonObject& state)
{
    if (state.contains(QStringLiteral("server_groups")))
        return state.value(QStringLiteral("server_groups")).toArray();
    QJsonArray servers;
    for (ServiceRole role : {ServiceRole::Auth, ServiceRole::Edge, ServiceRole::Event, ServiceRole::File}) {
        const QUrl base = service.url(role, QString());
        servers.append(QJsonObject{{"server_type", LoopbackService::roleName(role)},
                                   {"server_url", base.toString(QUrl::RemovePath)},
                                   {"server_version", "v3"}});
    }
    const QJsonObject maintenance = state.value(QStringLiteral("maintenance")).toObject();
    return QJsonArray{QJsonObject{{"group_idx", 1},
                                  {"check_start_date", maintenance.value(QStringLiteral("start")).toString()},
                                  {"check_end_date", maintenance.value(QStringLiteral("end")).toString()},
                                  {"check_message", maintenance.value(QStringLiteral("message")).toString()},
                                  {"servers", servers}}};
}

// Without a "clients" list in the state any non-empty client identifier is accepted.
bool knownClient(const QJsonObject& state, const QString& id, const QString& secret)
{
    if (!state.contains(QStringLiteral("clients")))
        return !id.isEmpty();
    const QJsonArray clients = state.value(QStringLiteral("clients")).toArray();
    for (const QJsonValue& c : clients) {
        const QJsonObject client = c.toObject();
        if (client.value(QStringLiteral("id")).toString() == id &&
            client.value(QStringLiteral("secret")).toString() == secret)
            return true;
    }
    return false;
}

quint64 accountUser(const QJsonObject& state, const QString& login, const QString& password)
{
    const QJsonArray accounts = state.value(QStringLiteral("accounts")).toArray();
    for (const QJsonValue& a : accounts) {
        const QJsonObject account = a.toObject();
        if (account.value(QStringLiteral("login")).toString() == login &&
            account.value(QStringLiteral("password")).toString() == password)
            return quint64(account.value(QStringLiteral("user")).toDouble());
    }
    return 0;
}

void grantTokens(QJsonObject& state, quint64 user, ServiceReply& reply)
{
    const ServiceTokens::Grant grant = ServiceTokens::issue(state, user);
    reply.body = json({{"access_token", grant.accessToken},
                       {"token_type", "Bearer"},
                       {"expires_in", double(grant.expiresIn)},
                       {"refresh_token", grant.refreshToken}});
}

void token(LoopbackService& service, const RecordedRequest& request, ServiceReply& reply)
{
    if (!request.headers.value("content-type").startsWith("application/x-www-form-urlencoded"))
        return refuse(reply, 400, "invalid_request");
    const QUrlQuery form(QString::fromUtf8(request.body));
    const auto field = [&form](const char* key) {
        return form.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    };
    const QString grantType = field("grant_type");

    QMutexLocker lock(&service.stateMutex());
    QJsonObject& state = service.state();
    if (grantType == QLatin1String("password")) {
        if (!knownClient(state, field("client_id"), field("client_secret")))
            return refuse(reply, 401, "invalid_client");
        const quint64 user = accountUser(state, field("username"), field("password"));
        if (user == 0)
            return refuse(reply, 400, "id_pw_not_match");
        return grantTokens(state, user, reply);
    }
    if (grantType == QLatin1String("refresh_token")) {
        const quint64 user = ServiceTokens::takeRefreshToken(state, field("refresh_token"));
        if (user == 0)
            return refuse(reply, 401, "invalid_token");
        return grantTokens(state, user, reply);
    }
    refuse(reply, 400, "unsupported_grant_type");
}

void tokenInfo(LoopbackService& service, const RecordedRequest& request, ServiceReply& reply)
{
    const QString accessToken =
        QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    QMutexLocker lock(&service.stateMutex());
    const quint64 user = ServiceTokens::userOfAccessToken(service.state(), accessToken);
    if (user == 0)
        return ServiceTokens::refuseInvalidToken(reply);
    reply.body = json({{"userIdx", double(user)},
                       {"expires_in", double(ServiceTokens::remainingSeconds(service.state(), accessToken))}});
}

} // namespace

void RegisterSessionRoutes(LoopbackService& service)
{
    service.route(ServiceRole::Dispatcher, "GET", QStringLiteral("/v[0-9]+/server"),
                  [&service](const RecordedRequest&, const QStringList&, ServiceReply& reply) {
                      QMutexLocker lock(&service.stateMutex());
                      reply.body = QJsonDocument(serverGroups(service, service.state())).toJson(QJsonDocument::Compact);
                  });
    service.route(ServiceRole::Auth, "POST", QStringLiteral("/oauth2/token"),
                  [&service](const RecordedRequest& request, const QStringList&, ServiceReply& reply) {
                      token(service, request, reply);
                  });
    service.route(ServiceRole::Auth, "GET", QStringLiteral("/v1"),
                  [&service](const RecordedRequest& request, const QStringList&, ServiceReply& reply) {
                      tokenInfo(service, request, reply);
                  });
    service.route(
        ServiceRole::Auth, "GET", QStringLiteral("/v[0-9]+/auth/sso_token"),
        [&service](const RecordedRequest& request, const QStringList&, ServiceReply& reply) {
            const quint64 user = ServiceTokens::authorizedUser(service, request, reply);
            if (user == 0)
                return;
            reply.body =
                json({{"sso_token", QStringLiteral("sso-%1-%2").arg(user).arg(QDateTime::currentMSecsSinceEpoch())}});
        });
}
