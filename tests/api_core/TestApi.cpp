#include "TestApi.h"

#include "ApiCall.h"
#include "WireRead.h"
#include "common/foundation/Logger.h"
#include "platform/Registry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslCertificate>

namespace {
const ApiCall<get_news_Ret> ReadNews{
    "read_news", static_cast<ApiCall<get_news_Ret>::RequestMethod>(&TestApi::read_news), &TestApi::read_news_finished};
const ApiCall<post_message_Ret> CreateMessage{
    "create_message", static_cast<ApiCall<post_message_Ret>::RequestMethod>(&TestApi::create_message),
    &TestApi::create_message_finished};
} // namespace

bool TestApi::read_news(const get_news_Arg& arg, void* context, void* callback)
{
    return send(ReadNews, ApiRequest(ApiRole::Edge, ApiVerb::Get, ApiPath("/%0/news/%1", arg.selector)), arg, context,
                callback);
}

void TestApi::read_news_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(ReadNews, api, reply, r, {200}, [](const QJsonObject& o, get_news_Ret& ret) {
        ret.newsgroup = wire::uid32(o["newsgroup"]);
        ret.chat = wire::uid32(o["chat"]);
    });
}

bool TestApi::create_message(const post_message_Arg& arg, void* context, void* callback)
{
    QJsonObject body{{"content", arg.content}};
    return send(CreateMessage,
                ApiRequest(ApiRole::Edge, ApiVerb::Post, ApiPath("/%0/rooms/%1/messages", arg.room)).json(body), arg,
                context, callback);
}

void TestApi::create_message_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(CreateMessage, api, reply, r, {201},
             [](const QJsonObject& o, post_message_Ret& ret) { ret.msg = wire::id(o["msg"]); });
}

bool NoticeReceiver::event(QEvent* e)
{
    if (e->type() == CustomEventNotify::EventType) {
        reasons.append(static_cast<CustomEventNotify*>(e)->reason);
        return true;
    }
    return QWidget::event(e);
}

void EnableLibraryLog()
{
    OpenRegistryKey(Logger::SettingsKeyPath())->setValue(QStringLiteral("trace"), 2);
    QFile::remove(Logger::FilePath());
    TestApi reload; // every new object reads the switches again
}

QByteArray ReadLibraryLog()
{
    QFile f(Logger::FilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void RouteTestCalls(LoopbackService& service)
{
    service.route(ServiceRole::Edge, "GET", "/v3/news/(\\d+)",
                  [](const RecordedRequest&, const QStringList& c, ServiceReply& reply) {
                      reply.body = QJsonDocument(QJsonObject{{"newsgroup", c[0].toInt()}}).toJson();
                  });
    service.route(ServiceRole::Edge, "POST", "/v3/rooms/(\\d+)/messages",
                  [](const RecordedRequest&, const QStringList& c, ServiceReply& reply) {
                      reply.status = 201;
                      reply.body = QJsonDocument(QJsonObject{{"msg", c[0]}}).toJson();
                  });
}

void UseLoopbackService(const QString& accessToken)
{
    Norvaneapi::SetExtraCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    Norvaneapi::SetServerInfo(ServiceRoleInfo(ServiceRole::Auth), ServiceRoleInfo(ServiceRole::Edge),
                              ServiceRoleInfo(ServiceRole::Event), ServiceRoleInfo(ServiceRole::File));
    Norvaneapi::SetDispatcherInfo(api_version_3, LoopbackService::host(ServiceRole::Dispatcher));
    Norvaneapi::SetAccessToken(accessToken);
    Norvaneapi::SetTokenType(QStringLiteral("Bearer"));
}

server_info ServiceRoleInfo(ServiceRole role)
{
    server_info info;
    info.host = LoopbackService::host(role);
    info.type = LoopbackService::roleName(role);
    return info;
}
