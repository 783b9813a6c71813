#include "ApiCall.h"
#include "EdgeRequest.h"
#include "ItemReaders.h"

namespace {

const ApiCall<get_rooms_Ret> GetRooms{"get_rooms", &Norvaneapi::get_rooms, &Norvaneapi::get_rooms_finished};
const ApiCall<get_room_Ret> GetRoom{"get_room", &Norvaneapi::get_room, &Norvaneapi::get_room_finished};
const ApiCall<get_messages_Ret> GetMessages{"get_messages", &Norvaneapi::get_messages,
                                            &Norvaneapi::get_messages_finished};
const ApiCall<get_message_Ret> GetMessage{"get_message", &Norvaneapi::get_message, &Norvaneapi::get_message_finished};
const ApiCall<get_message_search_Ret> GetMessageSearch{"get_message_search", &Norvaneapi::get_message_search,
                                                       &Norvaneapi::get_message_search_finished};
const ApiCall<get_messages_status_Ret> GetMessagesStatus{"get_messages_status", &Norvaneapi::get_messages_status,
                                                         &Norvaneapi::get_messages_status_finished};
const ApiCall<get_room_files_Ret> GetRoomFiles{"get_room_files", &Norvaneapi::get_room_files,
                                               &Norvaneapi::get_room_files_finished};
const ApiCall<get_relay_user_Ret> GetRelayUser{"get_relay_user", &Norvaneapi::get_relay_user,
                                               &Norvaneapi::get_relay_user_finished};

// Which rooms: 0 "active", 1 "inactive", 2 "all"; any other value asks for no selection.
ApiQuery& AddRoomType(ApiQuery& q, int type)
{
    static const char* const names[] = {"active", "inactive", "all"};
    return type >= 0 && type <= 2 ? q.add("type", QString::fromLatin1(names[type])) : q;
}

} // namespace

bool Norvaneapi::get_rooms(const get_rooms_Arg& arg, void* context, void* callback)
{
    ApiQuery q;
    return send(GetRooms,
                EdgeRequest(ApiVerb::Get, ApiPath("/%0/rooms") + ApiPathTail(arg.team), AddRoomType(q, arg.type)), arg,
                context, callback);
}

void Norvaneapi::get_rooms_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    completePage(GetRooms, api, reply, r, QLatin1String("rooms"), &get_rooms_Ret::rooms, [](get_rooms_Ret&) {});
}

bool Norvaneapi::get_room(const get_room_Arg& arg, void* context, void* callback)
{
    return send(GetRoom, EdgeRequest(ApiVerb::Get, ApiPath("/%0/room/%1", arg.room)), arg, context, callback);
}

void Norvaneapi::get_room_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    // The room is the one asked for; its newest message id is not this call's to give.
    complete(GetRoom, api, reply, r, {200}, [](const QJsonObject& o, get_room_Ret& ret) {
        wire::read(o, ret.room);
        ret.room.room = ret.arg.room;
        ret.room.newmsg = 0;
    });
}

bool Norvaneapi::get_messages(const get_messages_Arg& arg, void* context, void* callback)
{
    return send(
        GetMessages,
        EdgeRequest(ApiVerb::Get, ApiPath("/%0/messages/%1/%2/%3/%4", arg.room, arg.count, arg.mode, arg.anchor)), arg,
        context, callback);
}

void Norvaneapi::get_messages_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    completePage(GetMessages, api, reply, r, QLatin1String("msgs"), &get_messages_Ret::msgs, [](get_messages_Ret& ret) {
        wire::fill(ret.msgs, &msg_info::team, ret.arg.team);
        wire::fill(ret.msgs, &msg_info::room, ret.arg.room);
        if (ret.arg.mode == 2)
            wire::sortAscending(ret.msgs, &msg_info::msg);
    });
}

bool Norvaneapi::get_message(const get_message_Arg& arg, void* context, void* callback)
{
    return send(GetMessage, EdgeRequest(ApiVerb::Get, ApiPath("/%0/message/%1/%2", arg.room, arg.msg)), arg, context,
                callback);
}

void Norvaneapi::get_message_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    // The callers read the message themselves.
    complete(GetMessage, api, reply, r, {200},
             [](const QByteArray& body, get_message_Ret& ret) { ret.body = QString::fromUtf8(body); });
}

bool Norvaneapi::get_message_search(const get_message_search_Arg& arg, void* context, void* callback)
{
    ApiQuery q;
    AddRoomType(q, arg.type).addIfNonZero("room", arg.room).addIfNonZero("user", arg.user);
    return send(GetMessageSearch,
                EdgeRequest(ApiVerb::Get,
                            ApiPath("/%0/message/search/%1/%2/%3/%4", arg.team, arg.count, arg.anchor, arg.keyword), q),
                arg, context, callback);
}

void Norvaneapi::get_message_search_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetMessageSearch, api, reply, r, {200}, [](const QJsonObject& o, get_message_search_Ret& ret) {
        ret.msgs = wire::array<msg_search_info>(o["msgs"]);
        wire::fill(ret.msgs, &msg_search_info::team, ret.arg.team);
    });
}

bool Norvaneapi::get_messages_status(const get_messages_status_Arg& arg, void* context, void* callback)
{
    return send(GetMessagesStatus,
                EdgeRequest(ApiVerb::Get, ApiPath("/%0/messages/status/%1/%2", arg.room, int(arg.read))), arg, context,
                callback);
}

void Norvaneapi::get_messages_status_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetMessagesStatus, api, reply, r, {200, 204}, [](const QJsonObject& o, get_messages_status_Ret& ret) {
        ret.counts = wire::array<msg_count_info>(o["counts"]);
    });
}

bool Norvaneapi::get_room_files(const get_room_files_Arg& arg, void* context, void* callback)
{
    ApiQuery q;
    q.addIfNotEmpty("type", arg.type).addIfNotEmpty("order", arg.order);
    q.addIfSet("reverse", arg.reverse).addIfSet("own", arg.own).addIfNonZero("msg", arg.msg);
    return send(GetRoomFiles,
                EdgeRequest(ApiVerb::Get, ApiPath("/%0/room/files/%1/%2/%3", arg.room, arg.count, arg.anchor), q), arg,
                context, callback);
}

void Norvaneapi::get_room_files_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetRoomFiles, api, reply, r, {200}, [](const QJsonObject& o, get_room_files_Ret& ret) {
        ret.cnt = wire::integer(o["cnt"]);
        for (const QJsonValue& item : o["files"].toArray()) {
            file_info file;
            wire::readSharedFile(item.toObject(), file);
            ret.files.append(std::move(file));
        }
    });
}

bool Norvaneapi::get_relay_user(const get_relay_user_Arg& arg, void* context, void* callback)
{
    return send(GetRelayUser, EdgeRequest(ApiVerb::Get, ApiPath("/%0/relay/user/%1", arg.relaykey)), arg, context,
                callback);
}

void Norvaneapi::get_relay_user_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetRelayUser, api, reply, r, {200}, [](const QJsonObject& o, get_relay_user_Ret& ret) {
        ret.team = wire::id(o["team"]);
        ret.user = wire::id(o["user"]);
        ret.remoteip = wire::text(o["remoteip"]);
        ret.clientip = wire::text(o["clientip"]);
        ret.relayhost = wire::text(o["relayhost"]);
    });
}
