#include "ApiCall.h"
#include "EdgeRequest.h"
#include "ItemReaders.h"

namespace {

const ApiCall<get_feedgroups_Ret> GetFeedgroups{"get_feedgroups", &Norvaneapi::get_feedgroups,
                                                &Norvaneapi::get_feedgroups_finished};
const ApiCall<get_feedgroups_star_Ret> GetFeedgroupsStar{"get_feedgroups_star", &Norvaneapi::get_feedgroups_star,
                                                         &Norvaneapi::get_feedgroups_star_finished};
const ApiCall<get_feedgroup_Ret> GetFeedgroup{"get_feedgroup", &Norvaneapi::get_feedgroup,
                                              &Norvaneapi::get_feedgroup_finished};
const ApiCall<get_feedgroup_base_Ret> GetFeedgroupBase{"get_feedgroup_base", &Norvaneapi::get_feedgroup_base,
                                                       &Norvaneapi::get_feedgroup_base_finished};
const ApiCall<get_feedgroup_users_Ret> GetFeedgroupUsers{"get_feedgroup_users", &Norvaneapi::get_feedgroup_users,
                                                         &Norvaneapi::get_feedgroup_users_finished};
const ApiCall<get_feedgroup_files_Ret> GetFeedgroupFiles{"get_feedgroup_files", &Norvaneapi::get_feedgroup_files,
                                                         &Norvaneapi::get_feedgroup_files_finished};

} // namespace

bool Norvaneapi::get_feedgroups(const get_feedgroups_Arg& arg, void* context, void* callback)
{
    return send(GetFeedgroups, EdgeRequest(ApiVerb::Get, ApiPath("/%0/feedgroups") + ApiPathTail(arg.team)), arg,
                context, callback);
}

void Norvaneapi::get_feedgroups_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetFeedgroups, api, reply, r, {200}, [](const QJsonObject& o, get_feedgroups_Ret& ret) {
        ret.feedgroups = wire::array<feedgroups_info>(o["feedgroups"]);
    });
}

bool Norvaneapi::get_feedgroups_star(const get_feedgroups_star_Arg& arg, void* context, void* callback)
{
    return send(GetFeedgroupsStar, EdgeRequest(ApiVerb::Get, ApiPath("/%0/feedgroups/star") + ApiPathTail(arg.team)),
                arg, context, callback);
}

void Norvaneapi::get_feedgroups_star_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetFeedgroupsStar, api, reply, r, {200},
             [](const QJsonObject& o, get_feedgroups_star_Ret& ret) { ret.feedgroups = wire::ids(o["feedgroups"]); });
}

bool Norvaneapi::get_feedgroup(const get_feedgroup_Arg& arg, void* context, void* callback)
{
    if (arg.feedgroup == 0)
        return false;
    return send(GetFeedgroup, EdgeRequest(ApiVerb::Get, ApiPath("/%0/feedgroup/%1", arg.feedgroup)), arg, context,
                callback);
}

void Norvaneapi::get_feedgroup_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    // The right to write comes as "write" here, and the rights are flags.
    complete(GetFeedgroup, api, reply, r, {200}, [](const QJsonObject& o, get_feedgroup_Ret& ret) {
        feedgroups_info& info = ret.info;
        info.feedgroup = ret.arg.feedgroup;
        info.team = wire::id(o["team"]);
        info.groupname = wire::text(o["groupname"]);
        ret.membertype = wire::integer(o["membertype"]);
        info.watchfeed = wire::flag(o["watchfeed"]);
        info.writable = wire::flag(o["write"]);
        ret.remove = wire::flag(o["remove"]);
        ret.replywrite = wire::flag(o["replywrite"]);
        ret.replyremove = wire::flag(o["replyremove"]);
        info.alerttype = wire::integer(o["alerttype"]);
        info.alertfeed = wire::flag(o["alertfeed"]);
        info.alertreply = wire::flag(o["alertreply"]);
        info.star = wire::flag(o["star"]);
        ret.usercount = wire::uid32(o["usercount"]);
        wire::readThumbnail(o["thumbnail"], info.thumbnail);
    });
}

bool Norvaneapi::get_feedgroup_base(const get_feedgroup_base_Arg& arg, void* context, void* callback)
{
    return send(GetFeedgroupBase, EdgeRequest(ApiVerb::Get, ApiPath("/%0/feedgroup/base/%1", arg.feedgroup)), arg,
                context, callback);
}

void Norvaneapi::get_feedgroup_base_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    // The rights stay the numbers the service sends.
    complete(GetFeedgroupBase, api, reply, r, {200}, [](const QJsonObject& o, get_feedgroup_base_Ret& ret) {
        ret.groupname = wire::text(o["groupname"]);
        ret.watchfeed = wire::flag(o["watchfeed"]);
        ret.write = wire::integer(o["write"]);
        ret.remove = wire::integer(o["remove"]);
        ret.replywrite = wire::integer(o["replywrite"]);
        ret.replyremove = wire::integer(o["replyremove"]);
        ret.alerttype = wire::integer(o["alerttype"]);
        ret.alertfeed = wire::flag(o["alertfeed"]);
        ret.alertreply = wire::flag(o["alertreply"]);
        wire::readThumbnail(o["thumbnail"], ret.thumbnail);
    });
}

bool Norvaneapi::get_feedgroup_users(const get_feedgroup_users_Arg& arg, void* context, void* callback)
{
    return send(GetFeedgroupUsers, EdgeRequest(ApiVerb::Get, ApiPath("/%0/feedgroup/users/%1", arg.feedgroup)), arg,
                context, callback);
}

void Norvaneapi::get_feedgroup_users_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetFeedgroupUsers, api, reply, r, {200}, [](const QJsonObject& o, get_feedgroup_users_Ret& ret) {
        ret.users = wire::array<feedgroup_user_info>(o["users"]);
    });
}

bool Norvaneapi::get_feedgroup_files(const get_feedgroup_files_Arg& arg, void* context, void* callback)
{
    ApiQuery q;
    q.addIfNotEmpty("type", arg.type).addIfNotEmpty("order", arg.order);
    q.addIfSet("reverse", arg.reverse).addIfSet("own", arg.own);
    return send(
        GetFeedgroupFiles,
        EdgeRequest(ApiVerb::Get, ApiPath("/%0/feedgroup/files/%1/%2/%3", arg.feedgroup, arg.count, arg.anchor), q),
        arg, context, callback);
}

void Norvaneapi::get_feedgroup_files_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetFeedgroupFiles, api, reply, r, {200}, [](const QJsonObject& o, get_feedgroup_files_Ret& ret) {
        ret.cnt = wire::integer(o["cnt"]);
        for (const QJsonValue& item : o["files"].toArray()) {
            const QJsonObject f = item.toObject();
            file_info file;
            wire::readSharedFile(f, file);
            file.feed = wire::id(f["feed"]);
            ret.files.append(std::move(file));
        }
    });
}
