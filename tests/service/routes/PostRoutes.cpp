/*
 * Registers the Edge routes that write posts, replies, likes and watchers into the shared JSON
 * state. Each handler runs inside WithSession, which hands it the state, the member's id and the
 * path captures. The handlers look up the target first, then check the rights and the body, and
 * store only at the end, so a refused request leaves posts, replies and likes as they were.
 * Entries are edited as local copies and take effect only through AppendEntry or PutEntry.
 */
#include "ContentState.h"
#include "DirectoryState.h"
#include "ServiceEvents.h"
#include "ServiceRoutes.h"
#include "SessionGuard.h"

#include <QJsonDocument>

namespace {

const QString kPosts = QStringLiteral("posts");
const QString kReplies = QStringLiteral("replies");

// Text, mentions and tags of a post or reply body; false (and a 400 reply) without a text.
bool ReadText(const QJsonObject& body, QJsonObject& entry, ServiceReply& reply)
{
    // Trimming is only for the test: a text of blanks is refused, but an accepted text is stored
    // with its outer spaces.
    const QJsonValue content = body.value(QStringLiteral("content"));
    if (!content.isString() || content.toString().trimmed().isEmpty()) {
        ErrorReply(reply, 400, "invalid_content");
        return false;
    }
    entry.insert(QStringLiteral("text"), content.toString());
    // An edit passes through here too, and insert overwrites, so the tags of the new body replace
    // the old ones and are not merged with them.
    entry.insert(QStringLiteral("tagusers"), IdArray(ValueIds(body.value(QStringLiteral("tagusers")))));
    entry.insert(QStringLiteral("tagfeeds"), IdArray(ValueIds(body.value(QStringLiteral("tagfeeds")))));
    return true;
}

// The ids are expected as JSON strings; an element of another type comes out as an empty string. A
// body without "ids" gives an empty list.
QStringList FileIds(const QJsonObject& body)
{
    QStringList ids;
    for (const QJsonValue& id : body.value(QStringLiteral("ids")).toArray())
        ids.append(id.toString());
    return ids;
}

// Answers with a one-field object, for example {"feed":12}. The cast is needed because QJsonValue
// has no constructor for quint64.
void IdReply(ServiceReply& reply, const char* key, quint64 id)
{
    reply.body = QJsonDocument(QJsonObject{{QLatin1String(key), qint64(id)}}).toJson(QJsonDocument::Compact);
}

// Adds or removes the member in the post's "watchers".
void SetWatcher(QJsonObject& post, quint64 user, bool in)
{
    const QString key = QStringLiteral("watchers");
    QVector<quint64> users = ValueIds(post.value(key));
    // Removing first keeps the member in the list at most once: with [3,5], adding 5 again still
    // gives [3,5], and removing it gives [3]. The caller has to store the changed post itself.
    users.removeAll(user);
    if (in)
        users.append(user);
    post.insert(key, IdArray(users));
}

} // namespace

// Writing and changing posts and replies, likes and watching.
void RegisterPostRoutes(LoopbackService& service)
{
    // Creates a post: the first capture is the feed group, the second the post's type, which may
    // be negative.
    service.route(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/feed/(\\d+)/(-?\\d+)"),
                  WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                          const QStringList& captures, ServiceReply& reply) {
                      const QJsonObject group = Entry(state, QStringLiteral("feedgroups"), captures[0].toULongLong());
                      if (group.isEmpty())
                          return ErrorReply(reply, 404, "not_found");
                      QJsonObject body;
                      if (!RequestObject(request, reply, body))
                          return;
                      // The switch is a number on the wire; a JSON true is refused.
                      if (!body.value(QStringLiteral("push")).isDouble())
                          return ErrorReply(reply, 400, "invalid_push");
                      // Team and group come from the stored group, not from the body, so a post
                      // can't name a team its group doesn't belong to.
                      QJsonObject post{{QStringLiteral("team"), group.value(QStringLiteral("team"))},
                                       {QStringLiteral("group"), group.value(QStringLiteral("id"))},
                                       {QStringLiteral("user"), qint64(user)},
                                       {QStringLiteral("time"), Now()},
                                       {QStringLiteral("type"), captures[1].toInt()},
                                       {QStringLiteral("push"), body.value(QStringLiteral("push")).toInt()}};
                      if (!ReadText(body, post, reply))
                          return;
                      // The id is taken only once the body has passed, so a refused request uses
                      // none up. It must be in the post before the append and the event, since
                      // later lookups go by it.
                      const quint64 id = NewId(state);
                      post.insert(QStringLiteral("id"), qint64(id));
                      AppendEntry(state, kPosts, post);
                      LinkFiles(state, FileIds(body), "post", id);
                      QueueFeedEvent(state, post, "feed", user);
                      IdReply(reply, "feed", id);
                  }));
    // Edits a post. The same path shape as for creating, but here the first number is the post,
    // not the group.
    service.route(ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/feed/(\\d+)/(-?\\d+)"),
                  WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                          const QStringList& captures, ServiceReply& reply) {
                      // Entry reports the position through the pointer; it stays negative for an
                      // unknown id and is needed again by PutEntry.
                      int at = -1;
                      QJsonObject post = Entry(state, kPosts, captures[0].toULongLong(), &at);
                      if (at < 0)
                          return ErrorReply(reply, 404, "not_found");
                      // An unknown post answers 404 before this check, so 403 always means that
                      // the post exists but belongs to another member.
                      if (StateId(post.value(QStringLiteral("user"))) != user)
                          return ErrorReply(reply, 403, "not_writer");
                      QJsonObject body;
                      // ReadText needs the body that RequestObject fills, so the order of the two
                      // calls matters. Whichever fails, the stored post is untouched, as only the
                      // copy was written to.
                      if (!RequestObject(request, reply, body) || !ReadText(body, post, reply))
                          return;
                      // Text, tags and type are replaced; writer, time, push and watchers stay as
                      // stored. No feed event is queued for an edit.
                      post.insert(QStringLiteral("type"), captures[1].toInt());
                      PutEntry(state, kPosts, at, post);
                      LinkFiles(state, FileIds(body), "post", captures[0].toULongLong());
                      reply.status = 204;
                  }));
    // Creates a reply; the number in the path is the post it answers.
    service.route(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/feed/reply/(\\d+)"),
                  WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                          const QStringList& captures, ServiceReply& reply) {
                      const quint64 feed = captures[0].toULongLong();
                      if (Entry(state, kPosts, feed).isEmpty())
                          return ErrorReply(reply, 404, "not_found");
                      QJsonObject body;
                      // The "post" field is the reply's only tie to its post: the post itself
                      // isn't changed, and the reply count is found by searching for this field.
                      QJsonObject entry{{QStringLiteral("post"), qint64(feed)},
                                        {QStringLiteral("user"), qint64(user)},
                                        {QStringLiteral("time"), Now()}};
                      if (!RequestObject(request, reply, body) || !ReadText(body, entry, reply))
                          return;
                      const quint64 id = NewId(state);
                      entry.insert(QStringLiteral("id"), qint64(id));
                      AppendEntry(state, kReplies, entry);
                      IdReply(reply, "reply", id);
                  }));
    // Edits a reply. Unlike in the POST on the same path, the number is the reply's own id.
    service.route(ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/feed/reply/(\\d+)"),
                  WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                          const QStringList& captures, ServiceReply& reply) {
                      int at = -1;
                      QJsonObject entry = Entry(state, kReplies, captures[0].toULongLong(), &at);
                      if (at < 0)
                          return ErrorReply(reply, 404, "not_found");
                      if (StateId(entry.value(QStringLiteral("user"))) != user)
                          return ErrorReply(reply, 403, "not_writer");
                      QJsonObject body;
                      if (!RequestObject(request, reply, body) || !ReadText(body, entry, reply))
                          return;
                      PutEntry(state, kReplies, at, entry);
                      reply.status = 204;
                  }));
    service.route(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/feed/like/(\\d+)"),
                  WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest&,
                                          const QStringList& captures, ServiceReply& reply) {
                      const quint64 feed = captures[0].toULongLong();
                      if (Entry(state, kPosts, feed).isEmpty())
                          return ErrorReply(reply, 404, "not_found");
                      // A member can like a post once; a second request gets 409 and adds nothing.
                      // The pair of post and user is what identifies a like, which has no id of
                      // its own.
                      for (const QJsonValue& like : state.value(QStringLiteral("likes")).toArray())
                          if (StateId(like[QStringLiteral("post")]) == feed &&
                              StateId(like[QStringLiteral("user")]) == user)
                              return ErrorReply(reply, 409, "already_liked");
                      AppendEntry(state, QStringLiteral("likes"),
                                  QJsonObject{{QStringLiteral("post"), qint64(feed)},
                                              {QStringLiteral("user"), qint64(user)},
                                              {QStringLiteral("time"), Now()}});
                      QueueFeedEvent(state, Entry(state, kPosts, feed), "like", user);
                      reply.status = 201;
                  }));
    // The pattern admits only 0 or 1 as the switch, so the handler needs no check of its own.
    service.route(ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/feed/watch/(\\d+)/([01])"),
                  WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest&,
                                          const QStringList& captures, ServiceReply& reply) {
                      int at = -1;
                      QJsonObject post = Entry(state, kPosts, captures[0].toULongLong(), &at);
                      if (at < 0)
                          return ErrorReply(reply, 404, "not_found");
                      // Any member with a session may watch, not just the writer, and repeating
                      // the same request leaves the same list.
                      SetWatcher(post, user, captures[1] == QLatin1String("1"));
                      PutEntry(state, kPosts, at, post);
                      reply.status = 204;
                  }));
}
