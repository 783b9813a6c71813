#include "ApiCall.h"
#include "ContentWire.h"
#include "WireRead.h"

namespace {

const ApiCall<post_message_Ret> PostMessage{"post_message", &Norvaneapi::post_message,
                                            &Norvaneapi::post_message_finished};
const ApiCall<post_room_Ret> PostRoom{"post_room", &Norvaneapi::post_room, &Norvaneapi::post_room_finished};
const ApiCall<post_room_join_Ret> PostRoomJoin{"post_room_join", &Norvaneapi::post_room_join,
                                               &Norvaneapi::post_room_join_finished};
const ApiCall<put_room_Ret> PutRoom{"put_room", &Norvaneapi::put_room, &Norvaneapi::put_room_finished};
const ApiCall<post_relay_Ret> PostRelay{"post_relay", &Norvaneapi::post_relay, &Norvaneapi::post_relay_finished};

template<class Ret>
void ReadRoom(const QJsonObject& o, Ret& ret)
{
    ret.room = wire::id(o["room"]);
}

} // namespace

bool Norvaneapi::post_message(const post_message_Arg& arg, void* context, void* callback)
{
    const QString path =
        arg.type != 0 ? ApiPath("/%0/message/%1/%2", arg.room, arg.type) : ApiPath("/%0/message/%1", arg.room);
    const QJsonObject body{{QStringLiteral("content"), arg.content},
                           {QStringLiteral("tagfeeds"), wire::numbers(arg.tagfeeds)}};
    return send(PostMessage, EdgeJson(ApiVerb::Post, path, body), arg, context, callback);
}

void Norvaneapi::post_message_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PostMessage, api, reply, r, {200},
             [](const QJsonObject& o, post_message_Ret& ret) { ret.msg = wire::id(o["msg"]); });
}

bool Norvaneapi::post_room(const post_room_Arg& arg, void* context, void* callback)
{
    if (arg.users.isEmpty() || arg.team == 0)
        return false;
    return send(PostRoom, EdgeJson(ApiVerb::Post, ApiPath("/%0/room/%1", arg.team), wire::usersBody(arg.users)), arg,
                context, callback);
}

void Norvaneapi::post_room_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PostRoom, api, reply, r, {200}, ReadRoom<post_room_Ret>);
}

bool Norvaneapi::post_room_join(const post_room_join_Arg& arg, void* context, void* callback)
{
    if (arg.users.isEmpty())
        return false;
    return send(PostRoomJoin,
                EdgeJson(ApiVerb::Post, ApiPath("/%0/room/join/%1", arg.room), wire::usersBody(arg.users)), arg,
                context, callback);
}

void Norvaneapi::post_room_join_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PostRoomJoin, api, reply, r, {200}, ReadRoom<post_room_join_Ret>);
}

bool Norvaneapi::put_room(const put_room_Arg& arg, void* context, void* callback)
{
    if (arg.room == 0)
        return false;
    // A null name leaves the name; an empty one clears it.
    QJsonObject body;
    if (!arg.name.isNull())
        body.insert(QStringLiteral("name"), arg.name);
    if (arg.alert != -1)
        body.insert(QStringLiteral("alert"), arg.alert);
    const QString path = ApiPath("/%0/room/%1", arg.room);
    return send(PutRoom,
                body.isEmpty() ? ApiRequest(ApiRole::Edge, ApiVerb::Put, path) : EdgeJson(ApiVerb::Put, path, body),
                arg, context, callback);
}

void Norvaneapi::put_room_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PutRoom, api, reply, r, {204});
}

bool Norvaneapi::post_relay(const post_relay_Arg& arg, void* context, void* callback)
{
    if (arg.team == 0 || arg.user == 0)
        return false;
    return send(PostRelay,
                ApiRequest(ApiRole::Edge, ApiVerb::Post, ApiPath("/%0/relay/%1/%2", arg.team, arg.user))
                    .withContentType("application/x-www-form-urlencoded"),
                arg, context, callback);
}

void Norvaneapi::post_relay_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PostRelay, api, reply, r, {200}, [](const QJsonObject& o, post_relay_Ret& ret) {
        ret.relaykey = wire::text(o["relaykey"]);
        ret.relayhost = wire::text(o["relayhost"]);
        ret.remoteip = wire::text(o["remoteip"]);
        ret.clientip = wire::text(o["clientip"]);
        ret.others = wire::array<relay_info>(o["others"]);
    });
}
