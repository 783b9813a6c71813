#include "TestApi.h"

#include "ApiCall.h"
#include "WireRead.h"
#include "common/foundation/Logger.h"
#include "platform/Registry.h"

#include <QFile>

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
