#include "ApiCall.h"
#include "ContentWire.h"
#include "WireRead.h"

namespace {

const ApiCall<post_feedgroup_Ret> PostFeedGroup{"post_feedgroup", &Norvaneapi::post_feedgroup,
                                                &Norvaneapi::post_feedgroup_finished};
const ApiCall<post_feedgroup_join_Ret> PostFeedGroupJoin{"post_feedgroup_join", &Norvaneapi::post_feedgroup_join,
                                                         &Norvaneapi::post_feedgroup_join_finished};
const ApiCall<put_feedgroup_Ret> PutFeedGroup{"put_feedgroup", &Norvaneapi::put_feedgroup,
                                              &Norvaneapi::put_feedgroup_finished};
const ApiCall<put_feedgroup_admins_Ret> PutFeedGroupAdmins{"put_feedgroup_admins", &Norvaneapi::put_feedgroup_admins,
                                                           &Norvaneapi::put_feedgroup_admins_finished};
const ApiCall<put_feedgroup_base_Ret> PutFeedGroupBase{"put_feedgroup_base", &Norvaneapi::put_feedgroup_base,
                                                       &Norvaneapi::put_feedgroup_base_finished};
const ApiCall<put_feedgroups_star_Ret> PutFeedGroupsStar{"put_feedgroups_star", &Norvaneapi::put_feedgroups_star,
                                                         &Norvaneapi::put_feedgroups_star_finished};
const ApiCall<put_inform_feed_reset_Ret> PutInformFeedReset{"put_inform_feed_reset", &Norvaneapi::put_inform_feed_reset,
                                                            &Norvaneapi::put_inform_feed_reset_finished};

constexpr int kUnset = -1;

// A switch that is sent only when set: as given, or reduced to 1 or 0.
enum class Switch
{
    AsIs,
    OneOrZero
};
void InsertSwitch(QJsonObject& body, const char* key, int value, Switch form)
{
    if (value == kUnset)
        return;
    body.insert(QLatin1String(key), form == Switch::AsIs ? value : int(value == 1));
}

void InsertIfNonZero(QJsonObject& body, const char* key, int value)
{
    if (value != 0)
        body.insert(QLatin1String(key), value);
}

} // namespace

bool Norvaneapi::post_feedgroup(const post_feedgroup_Arg& arg, void* context, void* callback)
{
    QJsonObject body = wire::usersBody(arg.users);
    body.insert(QStringLiteral("name"), arg.name);
    if (!arg.coverimage.isEmpty())
        body.insert(QStringLiteral("coverimage"), arg.coverimage);
    return send(PostFeedGroup, EdgeJson(ApiVerb::Post, ApiPath("/%0/feedgroup/%1", arg.team), body), arg, context,
                callback);
}

void Norvaneapi::post_feedgroup_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PostFeedGroup, api, reply, r, {200},
             [](const QJsonObject& o, post_feedgroup_Ret& ret) { ret.feedgroup = wire::id(o["feedgroup"]); });
}

bool Norvaneapi::post_feedgroup_join(const post_feedgroup_join_Arg& arg, void* context, void* callback)
{
    if (arg.users.isEmpty())
        return false;
    return send(PostFeedGroupJoin,
                EdgeJson(ApiVerb::Post, ApiPath("/%0/feedgroup/join/%1", arg.feedgroup), wire::usersBody(arg.users)),
                arg, context, callback);
}

void Norvaneapi::post_feedgroup_join_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PostFeedGroupJoin, api, reply, r, {201});
}

bool Norvaneapi::put_feedgroup(const put_feedgroup_Arg& arg, void* context, void* callback)
{
    QJsonObject body;
    InsertSwitch(body, "watchfeed", arg.watchfeed, Switch::AsIs);
    InsertSwitch(body, "alertfeed", arg.alertfeed, Switch::AsIs);
    InsertSwitch(body, "alertreply", arg.alertreply, Switch::AsIs);
    InsertSwitch(body, "star", arg.star, Switch::AsIs);
    if (arg.feedgroup == 0 || body.isEmpty())
        return false;
    return send(PutFeedGroup, EdgeJson(ApiVerb::Put, ApiPath("/%0/feedgroup/%1", arg.feedgroup), body), arg, context,
                callback);
}

void Norvaneapi::put_feedgroup_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PutFeedGroup, api, reply, r, {204});
}

bool Norvaneapi::put_feedgroup_admins(const put_feedgroup_admins_Arg& arg, void* context, void* callback)
{
    if (arg.users.isEmpty())
        return false;
    return send(PutFeedGroupAdmins,
                EdgeJson(ApiVerb::Put, ApiPath("/%0/feedgroup/admins/%1", arg.feedgroup), wire::usersBody(arg.users)),
                arg, context, callback);
}

void Norvaneapi::put_feedgroup_admins_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PutFeedGroupAdmins, api, reply, r, {204});
}

bool Norvaneapi::put_feedgroup_base(const put_feedgroup_base_Arg& arg, void* context, void* callback)
{
    QJsonObject body;
    if (!arg.name.isEmpty())
        body.insert(QStringLiteral("name"), arg.name);
    InsertSwitch(body, "watchfeed", arg.watchfeed, Switch::OneOrZero);
    InsertIfNonZero(body, "alerttype", arg.alerttype);
    InsertSwitch(body, "alertfeed", arg.alertfeed, Switch::OneOrZero);
    InsertSwitch(body, "alertreply", arg.alertreply, Switch::OneOrZero);
    InsertIfNonZero(body, "write", arg.write);
    InsertIfNonZero(body, "remove", arg.remove);
    InsertIfNonZero(body, "replywrite", arg.replywrite);
    InsertIfNonZero(body, "replyremove", arg.replyremove);
    if (!arg.coverimage.isEmpty()) // "delete_image" removes the cover: an empty picture
        body.insert(QStringLiteral("coverimage"),
                    arg.coverimage == QLatin1String("delete_image") ? QString() : arg.coverimage);
    return send(PutFeedGroupBase, EdgeJson(ApiVerb::Put, ApiPath("/%0/feedgroup/base/%1", arg.feedgroup), body), arg,
                context, callback);
}

void Norvaneapi::put_feedgroup_base_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PutFeedGroupBase, api, reply, r, {200, 201, 204});
}

bool Norvaneapi::put_feedgroups_star(const put_feedgroups_star_Arg& arg, void* context, void* callback)
{
    const QJsonObject body{{QStringLiteral("feedgroups"), wire::numbers(arg.feedgroups)}};
    return send(PutFeedGroupsStar, EdgeJson(ApiVerb::Put, ApiPath("/%0/feedgroups/star"), body), arg, context,
                callback);
}

void Norvaneapi::put_feedgroups_star_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PutFeedGroupsStar, api, reply, r, {204});
}

bool Norvaneapi::put_inform_feed_reset(const put_inform_feed_reset_Arg& arg, void* context, void* callback)
{
    return send(PutInformFeedReset,
                ApiRequest(ApiRole::Edge, ApiVerb::Put, ApiPath("/%0/inform/feed/reset/%1", arg.noti)), arg, context,
                callback);
}

void Norvaneapi::put_inform_feed_reset_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PutInformFeedReset, api, reply, r, {204});
}
