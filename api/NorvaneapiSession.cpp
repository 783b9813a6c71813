#include "ApiCall.h"
#include "ApiShared.h"
#include "WireRead.h"

#include <QApplication>
#include <QJsonArray>
#include <QMessageBox>
#include <QSslSocket>

// Sign-in and tokens: the dispatcher's server list, the OAuth 2 password and refresh grants, and
// what the auth server says about the current token.
namespace {

const ApiCall<get_server_Ret> GetServer{"get_server", &Norvaneapi::get_server, &Norvaneapi::get_server_finished};
const ApiCall<post_session_Ret> PostSession{"post_session", &Norvaneapi::post_session,
                                            &Norvaneapi::post_session_finished};
const ApiCall<post_token_Ret> PostToken{"post_token", &Norvaneapi::post_token, &Norvaneapi::post_token_finished};
const ApiCall<get_token_Ret> GetToken{"get_token", &Norvaneapi::get_token, &Norvaneapi::get_token_finished};
const ApiCall<get_sso_token_Ret> GetSsoToken{"get_sso_token", &Norvaneapi::get_sso_token,
                                             &Norvaneapi::get_sso_token_finished};

// Both grants post a form to the token endpoint and may be sent again after a network failure.
ApiRequest TokenRequest(const ApiQuery& form)
{
    return ApiRequest(ApiRole::Auth, ApiVerb::Post, QStringLiteral("/oauth2/token?"))
        .form(form)
        .withoutSession()
        .withoutTokenTest()
        .withRetry(ApiRetry::OnNetworkFailure);
}

// The reader of both grants. A success status whose body carries no access token (empty, not
// JSON, cut short, or without the key) is no grant: the call fails and the tokens in hand stay,
// since storing empty ones would sign the member out at the next call. The state report goes out
// before the swap, so the service hears it under the token it is about to replace.
template<class Ret>
auto TokenReader(void* api)
{
    return [api](const QJsonObject& o, Ret& ret) {
        if (wire::text(o["access_token"]).isEmpty()) {
            ret.code = Norvaneapi::IncompleteReplyCode;
            return;
        }
        if (!Norvaneapi::GetAccessToken().isEmpty()) {
            put_events_Arg report;
            report.state = 0;
            report.flag = true;
            static_cast<Norvaneapi*>(api)->put_events(report, nullptr, nullptr);
        }
        ret.expires_in = wire::id(o["expires_in"]);
        ret.access_token = wire::text(o["access_token"]);
        ret.token_type = wire::text(o["token_type"]);
        ret.refresh_token = wire::text(o["refresh_token"]);
        Norvaneapi::SetAccessToken(ret.access_token);
        Norvaneapi::SetTokenType(ret.token_type);
        Norvaneapi::SetExpiresIn(int(quint32(ret.expires_in)));
        Norvaneapi::SetRefreshToken(ret.refresh_token);
    };
}

// The scheme decides how the host is read: "https://" found in any letter case, but removed only
// as written.
server_info ReadServer(const QJsonObject& o)
{
    server_info info;
    const QString url = wire::text(o["server_url"]);
    const bool https = url.contains(QLatin1String("https://"), Qt::CaseInsensitive);
    info.scheme = https ? 2 : 1;
    info.host = QString(url).remove(https ? QStringLiteral("https://") : QStringLiteral("http://"));
    info.version = wire::text(o["server_version"]);
    info.type = wire::text(o["server_type"]);
    return info;
}

server_info* RoleOf(server_group_info& group, const QString& type)
{
    if (type == QLatin1String("auth"))
        return &group.auth;
    if (type == QLatin1String("edge"))
        return &group.edge;
    if (type == QLatin1String("event"))
        return &group.event;
    if (type == QLatin1String("file"))
        return &group.file;
    return nullptr;
}

server_group_info ReadServerGroup(const QJsonObject& o, const QString& email)
{
    server_group_info group;
    group.email = email;
    group.group_idx = wire::id(o["group_idx"]);
    group.check_start_date = wire::text(o["check_start_date"]);
    group.check_end_date = wire::text(o["check_end_date"]);
    group.check_message = wire::text(o["check_message"]);
    const QJsonArray servers = o["servers"].toArray();
    for (const QJsonValue& entry : servers) {
        const server_info info = ReadServer(entry.toObject());
        if (server_info* role = RoleOf(group, info.type))
            *role = info;
    }
    return group;
}

} // namespace

bool Norvaneapi::get_server(const get_server_Arg& arg, void* context, void* callback)
{
    if (ApiShared::serverInfo(ApiRole::Dispatcher).host.isEmpty())
        return false;
    return send(GetServer,
                ApiRequest(ApiRole::Dispatcher, ApiVerb::Get, ApiPath("/%0/server"),
                           ApiQuery().addIfNotEmpty("email", arg.email))
                    .withContentType("application/x-www-form-urlencoded")
                    .withoutSession()
                    .withoutTokenTest(),
                arg, context, callback);
}

void Norvaneapi::get_server_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    // The list is a top-level array; a body of another shape lists no groups.
    complete(GetServer, api, reply, r, {200}, [](const QByteArray& body, get_server_Ret& ret) {
        const QJsonArray groups = QJsonDocument::fromJson(body).array();
        for (const QJsonValue& group : groups)
            ret.groups.append(ReadServerGroup(group.toObject(), ret.arg.email));
    });
}

bool Norvaneapi::post_session(const post_session_Arg& arg, void* context, void* callback)
{
    if (!QSslSocket::supportsSsl()) {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QMessageBox::warning(nullptr, QStringLiteral("Error"),
                                 QStringLiteral("Not found libeay32.dll or ssleay32.dll."));
        return false;
    }
    const ApiQuery form = ApiQuery()
                              .add("client_id", arg.client_id)
                              .add("client_secret", arg.client_secret)
                              .add("password", arg.password)
                              .add("username", arg.username)
                              .add("grant_type", QStringLiteral("password"));
    return send(PostSession, TokenRequest(form), arg, context, callback);
}

void Norvaneapi::post_session_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PostSession, api, reply, r, {200}, TokenReader<post_session_Ret>(api));
}

bool Norvaneapi::post_token(const post_token_Arg& arg, void* context, void* callback)
{
    if (arg.refresh_token.isEmpty())
        return false;
    const ApiQuery form =
        ApiQuery().add("grant_type", QStringLiteral("refresh_token")).add("refresh_token", arg.refresh_token);
    return send(PostToken, TokenRequest(form), arg, context, callback);
}

void Norvaneapi::post_token_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PostToken, api, reply, r, {200}, TokenReader<post_token_Ret>(api));
}

bool Norvaneapi::get_token(const get_token_Arg& arg, void* context, void* callback)
{
    // A fixed "/v1", whatever the path version. The token rides in the query, so the request is
    // logged without its URL.
    return send(
        GetToken,
        ApiRequest(ApiRole::Auth, ApiVerb::Get, QStringLiteral("/v1"), ApiQuery().add("token", GetAccessToken()))
            .withContentType("application/json"),
        arg, context, callback);
}

void Norvaneapi::get_token_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetToken, api, reply, r, {200}, [](const QJsonObject& o, get_token_Ret& ret) {
        ret.userIdx = wire::id(o["userIdx"]);
        ret.expires_in = wire::id(o["expires_in"]);
    });
}

bool Norvaneapi::get_sso_token(const get_sso_token_Arg& arg, void* context, void* callback)
{
    return send(
        GetSsoToken,
        ApiRequest(ApiRole::Auth, ApiVerb::Get, ApiPath("/%0/auth/sso_token")).withContentType("application/json"), arg,
        context, callback);
}

void Norvaneapi::get_sso_token_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetSsoToken, api, reply, r, {200},
             [](const QJsonObject& o, get_sso_token_Ret& ret) { ret.sso_token = wire::text(o["sso_token"]); });
}
