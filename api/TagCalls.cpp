/*
 * Looks up the posts under a tag and the users that match a typed text, both on the edge server.
 * Each request puts all its parameters into the path and none into a query; the matching finished
 * method accepts only status 200 and turns one array of the reply into typed entries.
 */
#include "ApiCall.h"
#include "WireRead.h"

namespace {

// Names the call, the method that issues it and the method that ends it; send() and complete()
// must be given the same constant.
const ApiCall<get_tag_feeds_Ret> GetTagFeeds{"get_tag_feeds", &Norvaneapi::get_tag_feeds,
                                             &Norvaneapi::get_tag_feeds_finished};
const ApiCall<get_tag_users_Ret> GetTagUsers{"get_tag_users", &Norvaneapi::get_tag_users,
                                             &Norvaneapi::get_tag_users_finished};

} // namespace

bool Norvaneapi::get_tag_feeds(const get_tag_feeds_Arg& arg, void* context, void* callback)
{
    return send(GetTagFeeds,
                ApiRequest(ApiRole::Edge, ApiVerb::Get,
                           ApiPath("/%0/tag/feeds/%1/%2/%3/%4", arg.team, uint(arg.count), arg.anchor, arg.tag)),
                arg, context, callback);
}

void Norvaneapi::get_tag_feeds_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    // The reader takes only "feeds" from the reply, and tag_feed_info decides how each entry is
    // read.
    complete(GetTagFeeds, api, reply, r, {200},
             [](const QJsonObject& o, get_tag_feeds_Ret& ret) { ret.feeds = wire::array<tag_feed_info>(o["feeds"]); });
}

bool Norvaneapi::get_tag_users(const get_tag_users_Arg& arg, void* context, void* callback)
{
    // The typed text is one segment: a "/", "?" or "#" in it stays part of it.
    return send(GetTagUsers,
                ApiRequest(ApiRole::Edge, ApiVerb::Get,
                           ApiPath("/%0/tag/users/%1/%2/%3/%4", arg.team, uint(arg.count), arg.anchor, arg.keyword)),
                arg, context, callback);
}

void Norvaneapi::get_tag_users_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetTagUsers, api, reply, r, {200},
             [](const QJsonObject& o, get_tag_users_Ret& ret) { ret.users = wire::array<tag_user_info>(o["users"]); });
}
