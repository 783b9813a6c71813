#include "ApiCall.h"
#include "ContentWire.h"
#include "WireRead.h"

namespace {

const ApiCall<post_feed_Ret> PostFeed{"post_feed", &Norvaneapi::post_feed, &Norvaneapi::post_feed_finished};
const ApiCall<put_feed_Ret> PutFeed{"put_feed", &Norvaneapi::put_feed, &Norvaneapi::put_feed_finished};
const ApiCall<post_feed_reply_Ret> PostFeedReply{"post_feed_reply", &Norvaneapi::post_feed_reply,
                                                 &Norvaneapi::post_feed_reply_finished};
const ApiCall<put_feed_reply_Ret> PutFeedReply{"put_feed_reply", &Norvaneapi::put_feed_reply,
                                               &Norvaneapi::put_feed_reply_finished};
const ApiCall<post_feed_like_Ret> PostFeedLike{"post_feed_like", &Norvaneapi::post_feed_like,
                                               &Norvaneapi::post_feed_like_finished};
const ApiCall<put_feed_watch_Ret> PutFeedWatch{"put_feed_watch", &Norvaneapi::put_feed_watch,
                                               &Norvaneapi::put_feed_watch_finished};

// A post's text with its mentions, tags and files, each list only when it holds something.
template<class Arg>
QJsonObject PostBody(const Arg& arg)
{
    QJsonObject body{{QStringLiteral("content"), arg.content}};
    wire::insertIfAny(body, QStringLiteral("tagusers"), wire::numbers(arg.tagusers));
    wire::insertIfAny(body, QStringLiteral("tagfeeds"), wire::numbers(arg.tagfeeds));
    wire::insertIfAny(body, QStringLiteral("ids"), wire::texts(arg.ids));
    return body;
}

// A reply's text; both lists always, possibly empty.
template<class Arg>
QJsonObject ReplyBody(const Arg& arg)
{
    return QJsonObject{{QStringLiteral("content"), arg.content},
                       {QStringLiteral("tagusers"), wire::numbers(arg.tagusers)},
                       {QStringLiteral("tagfeeds"), wire::numbers(arg.tagfeeds)}};
}

} // namespace

bool Norvaneapi::post_feed(const post_feed_Arg& arg, void* context, void* callback)
{
    if (arg.feedgroup == 0 || arg.content.trimmed().isEmpty())
        return false;
    QJsonObject body = PostBody(arg);
    body.insert(QStringLiteral("push"), arg.push ? 1 : 0);
    return send(PostFeed, EdgeJson(ApiVerb::Post, ApiPath("/%0/feed/%1/%2", arg.feedgroup, arg.type), body), arg,
                context, callback);
}

void Norvaneapi::post_feed_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PostFeed, api, reply, r, {200},
             [](const QJsonObject& o, post_feed_Ret& ret) { ret.feed = wire::id(o["feed"]); });
}

bool Norvaneapi::put_feed(const put_feed_Arg& arg, void* context, void* callback)
{
    if (arg.feed == 0 || arg.content.trimmed().isEmpty())
        return false;
    return send(PutFeed, EdgeJson(ApiVerb::Put, ApiPath("/%0/feed/%1/%2", arg.feed, arg.type), PostBody(arg)), arg,
                context, callback);
}

void Norvaneapi::put_feed_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PutFeed, api, reply, r, {204});
}

bool Norvaneapi::post_feed_reply(const post_feed_reply_Arg& arg, void* context, void* callback)
{
    return send(PostFeedReply, EdgeJson(ApiVerb::Post, ApiPath("/%0/feed/reply/%1", arg.feed), ReplyBody(arg)), arg,
                context, callback);
}

void Norvaneapi::post_feed_reply_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PostFeedReply, api, reply, r, {200},
             [](const QJsonObject& o, post_feed_reply_Ret& ret) { ret.reply = wire::id(o["reply"]); });
}

bool Norvaneapi::put_feed_reply(const put_feed_reply_Arg& arg, void* context, void* callback)
{
    return send(PutFeedReply, EdgeJson(ApiVerb::Put, ApiPath("/%0/feed/reply/%1", arg.reply), ReplyBody(arg)), arg,
                context, callback);
}

void Norvaneapi::put_feed_reply_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PutFeedReply, api, reply, r, {204});
}

bool Norvaneapi::post_feed_like(const post_feed_like_Arg& arg, void* context, void* callback)
{
    // No body, yet the type is named as on every creating POST.
    return send(PostFeedLike,
                ApiRequest(ApiRole::Edge, ApiVerb::Post, ApiPath("/%0/feed/like/%1", arg.feed))
                    .withContentType("application/json"),
                arg, context, callback);
}

void Norvaneapi::post_feed_like_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PostFeedLike, api, reply, r, {201});
}

bool Norvaneapi::put_feed_watch(const put_feed_watch_Arg& arg, void* context, void* callback)
{
    return send(PutFeedWatch,
                ApiRequest(ApiRole::Edge, ApiVerb::Put, ApiPath("/%0/feed/watch/%1/%2", arg.feed, arg.watch ? 1 : 0)),
                arg, context, callback);
}

void Norvaneapi::put_feed_watch_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PutFeedWatch, api, reply, r, {204});
}
