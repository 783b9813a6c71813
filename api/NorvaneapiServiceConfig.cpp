#include "ApiCall.h"
#include "EventWait.h"
#include "WireRead.h"

// The edge and event servers' configuration, the news counters and the client's state on the
// event server.
namespace {

const ApiCall<get_config_edge_Ret> GetConfigEdge{"get_config_edge", &Norvaneapi::get_config_edge,
                                                 &Norvaneapi::get_config_edge_finished};
const ApiCall<get_config_event_Ret> GetConfigEvent{"get_config_event", &Norvaneapi::get_config_event,
                                                   &Norvaneapi::get_config_event_finished};
const ApiCall<put_events_Ret> PutEvents{"put_events", &Norvaneapi::put_events, &Norvaneapi::put_events_finished};
const ApiCall<delete_events_Ret> DeleteEvents{"delete_events", &Norvaneapi::delete_events,
                                              &Norvaneapi::delete_events_finished};
const ApiCall<get_news_Ret> GetNews{"get_news", &Norvaneapi::get_news, &Norvaneapi::get_news_finished};

// A server's configuration is its base URL itself, read without a session header (though only
// while signed in).
ApiRequest ConfigRequest(ApiRole role)
{
    return ApiRequest(role, ApiVerb::Get, QString()).withoutSession();
}

} // namespace

bool Norvaneapi::get_config_edge(const get_config_edge_Arg& arg, void* context, void* callback)
{
    return send(GetConfigEdge, ConfigRequest(ApiRole::Edge), arg, context, callback);
}

void Norvaneapi::get_config_edge_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetConfigEdge, api, reply, r, {200}, [](const QJsonObject& o, get_config_edge_Ret& ret) {
        ret.version = wire::text(o["version"]);
        ret.room_max_usercount = wire::integer(o["room_max_usercount"]);
        ret.room_name_usercount = wire::integer(o["room_name_usercount"]);
    });
}

bool Norvaneapi::get_config_event(const get_config_event_Arg& arg, void* context, void* callback)
{
    return send(GetConfigEvent, ConfigRequest(ApiRole::Event), arg, context, callback);
}

void Norvaneapi::get_config_event_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    // A zero or missing value keeps the timing the polls use now.
    complete(GetConfigEvent, api, reply, r, {200}, [](const QJsonObject& o, get_config_event_Ret& ret) {
        ret.version = wire::text(o["version"]);
        ret.lp_idle_time = wire::integer(o["lp_idle_time"]);
        ret.lp_wait_timeout = wire::integer(o["lp_wait_timeout"]);
        if (ret.lp_idle_time != 0)
            eventIdleTime_ = ret.lp_idle_time;
        if (ret.lp_wait_timeout != 0)
            eventWaitTimeout_ = EventWait::forServerWait(ret.lp_wait_timeout);
    });
}

bool Norvaneapi::put_events(const put_events_Arg& arg, void* context, void* callback)
{
    const QByteArray logLine = "request (reply:%llx) (state:" + QByteArray::number(arg.state) + ')';
    return send(
        PutEvents,
        ApiRequest(ApiRole::Event, ApiVerb::Put, ApiPath("/%0/events/%1", arg.state)).loggedAs(logLine.constData()),
        arg, context, callback);
}

void Norvaneapi::put_events_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PutEvents, api, reply, r, default_success_values_.values,
             [](const QJsonObject& o, put_events_Ret& ret) { ret.state = wire::flag(o["state"]) ? 1 : 0; });
}

bool Norvaneapi::delete_events(const delete_events_Arg& arg, void* context, void* callback)
{
    return send(DeleteEvents, ApiRequest(ApiRole::Event, ApiVerb::Delete, ApiPath("/%0/events")), arg, context,
                callback);
}

void Norvaneapi::delete_events_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(DeleteEvents, api, reply, r, {204});
}

bool Norvaneapi::get_news(const get_news_Arg& arg, void* context, void* callback)
{
    return send(GetNews, ApiRequest(ApiRole::Edge, ApiVerb::Get, ApiPath("/%0/news/%1", arg.selector)), arg, context,
                callback);
}

void Norvaneapi::get_news_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetNews, api, reply, r, {200}, [](const QJsonObject& o, get_news_Ret& ret) {
        ret.newsgroup = wire::uid32(o["newsgroup"]);
        ret.chat = wire::uid32(o["chat"]);
        ret.informfeed = wire::uid32(o["informfeed"]);
        ret.informwatch = wire::uid32(o["informwatch"]);
    });
}
