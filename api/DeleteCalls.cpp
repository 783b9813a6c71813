#include "ApiCall.h"
#include "DirectoryWire.h"
#include "EdgeRequest.h"
#include "WireRead.h"

namespace {

const ApiCall<delete_feed_Ret> DeleteFeed{"delete_feed", &Norvaneapi::delete_feed, &Norvaneapi::delete_feed_finished};
const ApiCall<delete_feed_like_Ret> DeleteFeedLike{"delete_feed_like", &Norvaneapi::delete_feed_like,
                                                   &Norvaneapi::delete_feed_like_finished};
const ApiCall<delete_feed_reply_Ret> DeleteFeedReply{"delete_feed_reply", &Norvaneapi::delete_feed_reply,
                                                     &Norvaneapi::delete_feed_reply_finished};
const ApiCall<delete_feedgroup_user_Ret> DeleteFeedgroupUser{
    "delete_feedgroup_user", &Norvaneapi::delete_feedgroup_user, &Norvaneapi::delete_feedgroup_user_finished};
const ApiCall<delete_feedgroup_user_prepare_Ret> DeleteFeedgroupUserPrepare{
    "delete_feedgroup_user_prepare", &Norvaneapi::delete_feedgroup_user_prepare,
    &Norvaneapi::delete_feedgroup_user_prepare_finished};
const ApiCall<delete_inform_feeds_Ret> DeleteInformFeeds{"delete_inform_feeds", &Norvaneapi::delete_inform_feeds,
                                                         &Norvaneapi::delete_inform_feeds_finished};
const ApiCall<delete_relay_Ret> DeleteRelay{"delete_relay", &Norvaneapi::delete_relay,
                                            &Norvaneapi::delete_relay_finished};
const ApiCall<delete_room_Ret> DeleteRoom{"delete_room", &Norvaneapi::delete_room, &Norvaneapi::delete_room_finished};
const ApiCall<delete_user_team_Ret> DeleteUserTeam{"delete_user_team", &Norvaneapi::delete_user_team,
                                                   &Norvaneapi::delete_user_team_finished};

// A removal answers "204 No Content"; anything else, a 200 with a body too, failed.
const QVector<int> Removed{204};

ApiRequest EdgeDelete(const QString& path, ApiQuery query = {})
{
    return EdgeRequest(ApiVerb::Delete, path, std::move(query));
}

} // namespace

bool Norvaneapi::delete_feed(const delete_feed_Arg& arg, void* context, void* callback)
{
    return send(DeleteFeed, EdgeDelete(ApiPath("/%0/feed/%1", arg.feed)), arg, context, callback);
}

void Norvaneapi::delete_feed_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(DeleteFeed, api, reply, r, Removed);
}

bool Norvaneapi::delete_feed_like(const delete_feed_like_Arg& arg, void* context, void* callback)
{
    return send(DeleteFeedLike, EdgeDelete(ApiPath("/%0/feed/like/%1", arg.feed)), arg, context, callback);
}

void Norvaneapi::delete_feed_like_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(DeleteFeedLike, api, reply, r, Removed);
}

bool Norvaneapi::delete_feed_reply(const delete_feed_reply_Arg& arg, void* context, void* callback)
{
    return send(DeleteFeedReply, EdgeDelete(ApiPath("/%0/feed/reply/%1", arg.reply)), arg, context, callback);
}

void Norvaneapi::delete_feed_reply_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(DeleteFeedReply, api, reply, r, Removed);
}

bool Norvaneapi::delete_feedgroup_user(const delete_feedgroup_user_Arg& arg, void* context, void* callback)
{
    return send(DeleteFeedgroupUser,
                EdgeDelete(ApiPath("/%0/feedgroup/user/%1", arg.feedgroup) + ApiPathTail(arg.user)), arg, context,
                callback);
}

void Norvaneapi::delete_feedgroup_user_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(DeleteFeedgroupUser, api, reply, r, Removed);
}

bool Norvaneapi::delete_feedgroup_user_prepare(const delete_feedgroup_user_prepare_Arg& arg, void* context,
                                               void* callback)
{
    return send(DeleteFeedgroupUserPrepare, EdgeDelete(ApiPath("/%0/feedgroup/user/prepare/%1", arg.feedgroup)), arg,
                context, callback);
}

void Norvaneapi::delete_feedgroup_user_prepare_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(DeleteFeedgroupUserPrepare, api, reply, r, {200},
             [](const QJsonObject& o, delete_feedgroup_user_prepare_Ret& ret) {
                 ret.membertype = wire::integer(o["membertype"]);
                 ret.needadmin = wire::integer(o["needadmin"]) == 1;
                 ret.removegroup = wire::integer(o["removegroup"]) == 1;
             });
}

bool Norvaneapi::delete_inform_feeds(const delete_inform_feeds_Arg& arg, void* context, void* callback)
{
    return send(
        DeleteInformFeeds,
        EdgeDelete(ApiPath("/%0/inform/feeds/%1/%2", int(arg.watch), arg.noti), ApiQuery().addIfSet("read", arg.read)),
        arg, context, callback);
}

void Norvaneapi::delete_inform_feeds_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(DeleteInformFeeds, api, reply, r, Removed);
}

bool Norvaneapi::delete_relay(const delete_relay_Arg& arg, void* context, void* callback)
{
    return send(DeleteRelay, EdgeDelete(ApiPath("/%0/relay/%1", arg.relaykey)), arg, context, callback);
}

void Norvaneapi::delete_relay_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(DeleteRelay, api, reply, r, Removed);
}

bool Norvaneapi::delete_room(const delete_room_Arg& arg, void* context, void* callback)
{
    return send(DeleteRoom, EdgeDelete(ApiPath("/%0/room/%1/%2", arg.room, arg.name)), arg, context, callback);
}

void Norvaneapi::delete_room_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(DeleteRoom, api, reply, r, Removed);
}

bool Norvaneapi::delete_user_team(const delete_user_team_Arg& arg, void* context, void* callback)
{
    // The profile lives on the auth server, whose paths keep their own version.
    return send(DeleteUserTeam, AuthRequest(ApiVerb::Delete, ApiPath("/v1/user/team/%1", arg.team)), arg, context,
                callback);
}

void Norvaneapi::delete_user_team_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(DeleteUserTeam, api, reply, r, {200});
}
