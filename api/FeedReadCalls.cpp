#include "ApiCall.h"
#include "EdgeRequest.h"
#include "ItemReaders.h"

namespace {

const ApiCall<get_feeds_Ret> GetFeeds{"get_feeds", &Norvaneapi::get_feeds, &Norvaneapi::get_feeds_finished};
const ApiCall<get_feed_Ret> GetFeed{"get_feed", &Norvaneapi::get_feed, &Norvaneapi::get_feed_finished};
const ApiCall<get_feed_files_Ret> GetFeedFiles{"get_feed_files", &Norvaneapi::get_feed_files,
                                               &Norvaneapi::get_feed_files_finished};
const ApiCall<get_feed_likes_Ret> GetFeedLikes{"get_feed_likes", &Norvaneapi::get_feed_likes,
                                               &Norvaneapi::get_feed_likes_finished};
const ApiCall<get_feed_markup_Ret> GetFeedMarkup{"get_feed_markup", &Norvaneapi::get_feed_markup,
                                                 &Norvaneapi::get_feed_markup_finished};
const ApiCall<get_feed_replies_Ret> GetFeedReplies{"get_feed_replies", &Norvaneapi::get_feed_replies,
                                                   &Norvaneapi::get_feed_replies_finished};
const ApiCall<get_feed_replies_count_Ret> GetFeedRepliesCount{
    "get_feed_replies_count", &Norvaneapi::get_feed_replies_count, &Norvaneapi::get_feed_replies_count_finished};
const ApiCall<get_feed_reply_summary_Ret> GetFeedReplySummary{
    "get_feed_reply_summary", &Norvaneapi::get_feed_reply_summary, &Norvaneapi::get_feed_reply_summary_finished};
const ApiCall<get_feed_search_Ret> GetFeedSearch{"get_feed_search", &Norvaneapi::get_feed_search,
                                                 &Norvaneapi::get_feed_search_finished};
const ApiCall<get_feed_summary_Ret> GetFeedSummary{"get_feed_summary", &Norvaneapi::get_feed_summary,
                                                   &Norvaneapi::get_feed_summary_finished};

// The page that a feed list asks for, named in the request's log line.
const char* PageLogMessage(int mode)
{
    switch (mode) {
    case 0:
        return "current request (reply:%llx)";
    case 1:
        return "past request (reply:%llx)";
    case 2:
        return "recent request (reply:%llx)";
    default:
        return nullptr;
    }
}

} // namespace

bool Norvaneapi::get_feeds(const get_feeds_Arg& arg, void* context, void* callback)
{
    ApiQuery q;
    q.addIfNonZero("team", arg.team).addIfNonZero("group", arg.group).addIfNonZero("user", arg.user);
    q.addIfNonZero("filecount", arg.filecount).addIfNotEmpty("filetype", arg.filetype);
    return send(GetFeeds,
                EdgeRequest(ApiVerb::Get, ApiPath("/%0/feeds/%1/%2/%3", uint(arg.count), arg.mode, arg.anchor), q)
                    .loggedAs(PageLogMessage(arg.mode)),
                arg, context, callback);
}

void Norvaneapi::get_feeds_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    completePage(GetFeeds, api, reply, r, QLatin1String("feeds"), &get_feeds_Ret::feeds, [](get_feeds_Ret& ret) {
        if (ret.arg.mode == 2)
            wire::sortAscending(ret.feeds, &feed_info::feed);
    });
}

bool Norvaneapi::get_feed(const get_feed_Arg& arg, void* context, void* callback)
{
    ApiQuery q;
    q.addIfNonZero("filecount", arg.filecount).addIfSet("filetype", arg.filetype);
    q.addIfNonZero("replycount", arg.replycount).addIfNonZero("likecount", arg.likecount);
    q.addIfSet("fileall", arg.fileall).addIfSet("replyall", arg.replyall).addIfSet("likeall", arg.likeall);
    return send(GetFeed, EdgeRequest(ApiVerb::Get, ApiPath("/%0/feed/%1", arg.feed), q), arg, context, callback);
}

void Norvaneapi::get_feed_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetFeed, api, reply, r, {200}, [](const QJsonObject& o, get_feed_Ret& ret) {
        // The post is the one asked for, whatever id the reply names.
        wire::read(o, ret.feed);
        ret.feed.feed = ret.arg.feed;
        wire::fill(ret.feed.files, &file_info::feed, ret.arg.feed);
        ret.feed.readcount = wire::integer(o["readcount"]);
        ret.replies = wire::array<reply_info>(o["replies"]);
        ret.likes = wire::array<like_info>(o["likes"]);
    });
}

bool Norvaneapi::get_feed_files(const get_feed_files_Arg& arg, void* context, void* callback)
{
    return send(GetFeedFiles,
                EdgeRequest(ApiVerb::Get, ApiPath("/%0/feed/files/%1/%2/%3", arg.feed, arg.count, arg.anchor)), arg,
                context, callback);
}

void Norvaneapi::get_feed_files_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetFeedFiles, api, reply, r, {200}, [](const QJsonObject& o, get_feed_files_Ret& ret) {
        ret.files = wire::array<file_info>(o["files"]);
        wire::fill(ret.files, &file_info::feed, ret.arg.feed);
    });
}

bool Norvaneapi::get_feed_likes(const get_feed_likes_Arg& arg, void* context, void* callback)
{
    return send(GetFeedLikes,
                EdgeRequest(ApiVerb::Get, ApiPath("/%0/feed/likes/%1/%2/%3", arg.feed, arg.count, arg.anchor)), arg,
                context, callback);
}

void Norvaneapi::get_feed_likes_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetFeedLikes, api, reply, r, {200}, [](const QJsonObject& o, get_feed_likes_Ret& ret) {
        ret.cnt = wire::integer(o["cnt"]);
        ret.liked = wire::flag(o["liked"]);
        ret.users = wire::array<like_info>(o["users"]);
    });
}

bool Norvaneapi::get_feed_markup(const get_feed_markup_Arg& arg, void* context, void* callback)
{
    return send(GetFeedMarkup, EdgeRequest(ApiVerb::Get, ApiPath("/%0/feed/markup/%1", arg.feed)), arg, context,
                callback);
}

void Norvaneapi::get_feed_markup_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    // The body is the rich text itself; a success without one is no markup.
    complete(GetFeedMarkup, api, reply, r, {200}, [](const QByteArray& body, get_feed_markup_Ret& ret) {
        if (body.isEmpty())
            ret.code = Norvaneapi::IncompleteReplyCode;
        ret.markup = QString::fromUtf8(body);
    });
}

bool Norvaneapi::get_feed_replies(const get_feed_replies_Arg& arg, void* context, void* callback)
{
    return send(
        GetFeedReplies,
        EdgeRequest(ApiVerb::Get, ApiPath("/%0/feed/replies/%1/%2/%3/%4", arg.feed, arg.count, arg.mode, arg.anchor)),
        arg, context, callback);
}

void Norvaneapi::get_feed_replies_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetFeedReplies, api, reply, r, {200}, [](const QJsonObject& o, get_feed_replies_Ret& ret) {
        ret.replies = wire::array<reply_info>(o["replies"]);
    });
}

bool Norvaneapi::get_feed_replies_count(const get_feed_replies_count_Arg& arg, void* context, void* callback)
{
    if (arg.feed == 0)
        return false;
    return send(GetFeedRepliesCount,
                EdgeRequest(ApiVerb::Get, ApiPath("/%0/feed/replies/count/%1/%2", arg.feed, arg.reply)), arg, context,
                callback);
}

void Norvaneapi::get_feed_replies_count_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetFeedRepliesCount, api, reply, r, {200},
             [](const QJsonObject& o, get_feed_replies_count_Ret& ret) { ret.cnt = wire::integer(o["cnt"]); });
}

bool Norvaneapi::get_feed_reply_summary(const get_feed_reply_summary_Arg& arg, void* context, void* callback)
{
    return send(GetFeedReplySummary,
                EdgeRequest(ApiVerb::Get, ApiPath("/%0/feed/reply/summary/%1/%2", arg.feed, arg.reply)), arg, context,
                callback);
}

void Norvaneapi::get_feed_reply_summary_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetFeedReplySummary, api, reply, r, {200}, [](const QJsonObject& o, get_feed_reply_summary_Ret& ret) {
        ret.user = wire::id(o["user"]);
        wire::readText(o, ret);
        ret.joined = wire::flag(o["joined"]);
        ret.feeduser = wire::id(o["feeduser"]);
        ret.feedgroup = wire::id(o["feedgroup"]);
        ret.groupname = wire::text(o["groupname"]);
        ret.team = wire::id(o["team"]);
        ret.created = wire::id(o["created"]);
    });
}

bool Norvaneapi::get_feed_search(const get_feed_search_Arg& arg, void* context, void* callback)
{
    ApiQuery q;
    q.addIfNonZero("group", arg.group).addIfNonZero("user", arg.user);
    return send(GetFeedSearch,
                EdgeRequest(ApiVerb::Get,
                            ApiPath("/%0/feed/search/%1/%2/%3/%4", arg.team, arg.count, arg.anchor, arg.keyword), q),
                arg, context, callback);
}

void Norvaneapi::get_feed_search_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetFeedSearch, api, reply, r, {200}, [](const QJsonObject& o, get_feed_search_Ret& ret) {
        ret.feeds = wire::array<feed_search_info>(o["feeds"]);
        wire::fill(ret.feeds, &feed_search_info::team, ret.arg.team);
    });
}

bool Norvaneapi::get_feed_summary(const get_feed_summary_Arg& arg, void* context, void* callback)
{
    return send(GetFeedSummary, EdgeRequest(ApiVerb::Get, ApiPath("/%0/feed/summary/%1/%2", arg.feed, int(arg.flag))),
                arg, context, callback);
}

void Norvaneapi::get_feed_summary_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetFeedSummary, api, reply, r, {200}, [](const QJsonObject& o, get_feed_summary_Ret& ret) {
        ret.user = wire::id(o["user"]);
        ret.type = wire::integer(o["type"]);
        ret.push = wire::flag(o["push"]);
        wire::readText(o, ret);
        ret.watch = wire::flag(o["watch"]);
        ret.feedgroup = wire::id(o["feedgroup"]);
        ret.groupname = wire::text(o["groupname"]);
        ret.team = wire::id(o["team"]);
        ret.created = wire::id(o["created"]);
    });
}
