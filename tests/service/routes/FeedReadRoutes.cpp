/*
 * Answers the GET requests for posts, replies, likes, search hits and notices from the service's
 * JSON state. A handler takes its numbers from the path captures, picks entries with helpers such
 * as EntriesWhere and StateEntry, cuts lists with Page or Slice and turns what is left into the
 * reply. Narrowing comes before cutting, so that a page is not left short by entries dropped
 * afterwards. GetFeeds and GetFeedSearch keep to the viewer's groups through Readable, while
 * requests that name one post go by its id.
 */
#include "DirectoryState.h"
#include "ReadState.h"
#include "ServiceRoutes.h"
#include "SessionGuard.h"

// Pages of posts, one post and its parts, post search and the member's notices.
namespace {

using Captures = QStringList;

// Counted in Unicode code points, not in QString's UTF-16 units, of which a character such as an
// emoji can take two.
constexpr int kListTextPoints = 200;

// QStringList::value gives an empty string for an index that is not there, so a missing capture
// becomes 0 instead of an access out of range. Digits too large for 64 bits give 0 as well.
quint64 Id(const Captures& c, int i)
{
    return c.value(i).toULongLong();
}

// The posts a member may read: those of the feed groups the member belongs to. Lists never offer a
// post whose group would then refuse the member.
QVector<QJsonObject> Readable(const QJsonObject& state, const QVector<QJsonObject>& posts, quint64 viewer)
{
    // The viewer's memberships are picked once and then tested for each post, instead of searching
    // the members of all users every time. A viewer without a group gets an empty list; otherwise
    // the posts keep their order.
    const QVector<QJsonObject> memberships = EntriesWhere(StateEntries(state, "feedgroup_members"), "user", viewer);
    QVector<QJsonObject> out;
    for (const QJsonObject& post : posts) {
        if (!EntriesWhere(memberships, "feedgroup", StateId(post.value(QStringLiteral("group")))).isEmpty())
            out.append(post);
    }
    return out;
}

QJsonArray Posts(const QJsonObject& state, const QVector<QJsonObject>& posts, quint64 viewer, int filecount,
                 const QString& filetype)
{
    QJsonArray out;
    for (const QJsonObject& post : posts)
        out.append(PostObject(state, post, viewer, filecount, filetype));
    return out;
}

void GetFeeds(QJsonObject& state, quint64 user, const RecordedRequest& request, const Captures& c, ServiceReply& reply)
{
    const QUrlQuery q = RequestQuery(request);
    // Limited to readable posts before the filters run, so asking for a group the viewer is not in
    // gives an empty page, not an error.
    QVector<QJsonObject> posts = Readable(state, StateEntries(state, "posts"), user);
    // Filters add up: a query with team 1 and group 4 leaves the posts that match both. A value
    // that is not a number reads as 0, and a filter missing from the query is not applied.
    for (const char* filter : {"team", "group", "user"}) {
        if (q.hasQueryItem(QLatin1String(filter)))
            posts = EntriesWhere(posts, filter, q.queryItemValue(QLatin1String(filter)).toULongLong());
    }
    const int filecount = q.queryItemValue(QStringLiteral("filecount")).toInt();
    const QString filetype = q.queryItemValue(QStringLiteral("filetype"));
    // The captures go to Page in path order. The middle one may carry a minus sign and is read as
    // a signed int, the last is an unsigned id.
    const QVector<QJsonObject> page = Page(posts, c.value(0).toInt(), c.value(1).toInt(), Id(c, 2));
    QJsonArray feeds = Posts(state, page, user, filecount, filetype);
    // Pages carry the start of a long text; "len" stays the whole text's.
    for (int i = 0; i < feeds.size(); ++i) {
        QJsonObject o = feeds.at(i).toObject();
        const QVector<uint> points = o.value(QStringLiteral("content")).toString().toUcs4();
        // A text of 250 points is cut to 200, one of exactly 200 is left alone. Cutting by code
        // points cannot split a surrogate pair, as cutting the QString by its size could. `o` is a
        // copy, so it has to be put back into the array.
        if (points.size() > kListTextPoints) {
            o.insert(QStringLiteral("content"), QString::fromUcs4(points.constData(), kListTextPoints));
            feeds.replace(i, o);
        }
    }
    JsonReply(reply, {{QStringLiteral("feeds"), feeds}});
}

// The post with its files, replies and likes; 404 for an unknown post.
bool FindPost(const QJsonObject& state, quint64 id, QJsonObject& post, ServiceReply& reply)
{
    // An empty object stands for an unknown id. When this returns false the 404 is already
    // written, so the caller must return without changing the reply.
    post = StateEntry(state, "posts", id);
    if (post.isEmpty())
        ErrorReply(reply, 404, "feed_not_found");
    return !post.isEmpty();
}

// The stored "time" goes out as "created", and other keys of the entry are left out. GetFeed
// passes all likes of a post, GetFeedLikes a slice.
QJsonArray Likes(const QVector<QJsonObject>& likes)
{
    QJsonArray out;
    for (const QJsonObject& like : likes)
        out.append(QJsonObject{{QStringLiteral("user"), like.value(QStringLiteral("user"))},
                               {QStringLiteral("created"), like.value(QStringLiteral("time"))}});
    return out;
}

QJsonArray Replies(const QVector<QJsonObject>& replies, quint64 viewer)
{
    QJsonArray out;
    for (const QJsonObject& r : replies)
        out.append(ReplyObject(r, viewer));
    return out;
}

void GetFeed(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    QJsonObject post;
    if (!FindPost(state, Id(c, 0), post, reply))
        return;
    // A fixed 1000 takes the place of the filecount that GetFeeds reads from the query.
    QJsonObject o = PostObject(state, post, user, 1000, QString());
    o.insert(QStringLiteral("readcount"), 1);
    // Replies are bounded by 1000 too, with 0 for both direction and anchor, while the likes below
    // go out uncut.
    o.insert(QStringLiteral("replies"),
             Replies(Page(EntriesWhere(StateEntries(state, "replies"), "post", Id(c, 0)), 1000, 0, 0), user));
    o.insert(QStringLiteral("likes"), Likes(EntriesWhere(StateEntries(state, "likes"), "post", Id(c, 0))));
    JsonReply(reply, o);
}

// The post itself is not looked up, unlike in GetFeed, so this handler sends no 404 of its own for
// an unknown id.
void GetFeedFiles(QJsonObject& state, quint64, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    QJsonArray files;
    for (const QJsonObject& file :
         Slice(AttachedFiles(state, "post", Id(c, 0), QString()), c.value(1).toInt(), c.value(2).toInt()))
        files.append(FileObject(file));
    JsonReply(reply, {{QStringLiteral("files"), files}});
}

void GetFeedLikes(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    // Kept whole because "cnt" and "liked" cover every like of the post. With 30 likes and a slice
    // of 10, "cnt" is 30, and "liked" is 1 even if the viewer's like lies outside the slice. A
    // post without likes, known or not, gives 0, 0 and an empty list.
    const QVector<QJsonObject> likes = EntriesWhere(StateEntries(state, "likes"), "post", Id(c, 0));
    const bool liked = !EntriesWhere(likes, "user", user).isEmpty();
    JsonReply(reply, {{QStringLiteral("cnt"), likes.size()},
                      {QStringLiteral("liked"), liked ? 1 : 0},
                      {QStringLiteral("users"), Likes(Slice(likes, c.value(1).toInt(), c.value(2).toInt()))}});
}

void GetFeedMarkup(QJsonObject& state, quint64, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    QJsonObject post;
    if (!FindPost(state, Id(c, 0), post, reply))
        return;
    // A formatted post keeps its own markup; the others are their text in one paragraph.
    const QJsonValue markup = post.value(QStringLiteral("markup"));
    // isString also holds for an empty markup, which is then sent as it is. Plain text is escaped
    // first, so that an angle bracket or ampersand in it shows as a character and is not read as
    // HTML.
    reply.body = markup.isString()
                     ? markup.toString().toUtf8()
                     : "<p>" + post.value(QStringLiteral("text")).toString().toHtmlEscaped().toUtf8() + "</p>";
    reply.contentType = "text/html; charset=utf-8";
}

void GetFeedReplies(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    // Replies are matched by the post's id alone, so an unknown post yields an empty list, not a
    // 404.
    const QVector<QJsonObject> replies = EntriesWhere(StateEntries(state, "replies"), "post", Id(c, 0));
    JsonReply(reply, {{QStringLiteral("replies"),
                       Replies(Page(replies, c.value(1).toInt(), c.value(2).toInt(), Id(c, 3)), user)}});
}

// The replies after the given one (all of them for 0).
void GetFeedRepliesCount(QJsonObject& state, quint64, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    int count = 0;
    // The comparison adds 1 or 0 and is strict, so the given reply itself is not counted. With
    // replies 4, 7 and 9, asking after 7 gives 1 and asking after 0 gives 3. "After" goes by id,
    // not by time, which relies on later replies having larger ids.
    for (const QJsonObject& r : EntriesWhere(StateEntries(state, "replies"), "post", Id(c, 0)))
        count += StateId(r.value(QStringLiteral("id"))) > Id(c, 1);
    JsonReply(reply, {{QStringLiteral("cnt"), count}});
}

void GetFeedReplySummary(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c,
                         ServiceReply& reply)
{
    QJsonObject post;
    if (!FindPost(state, Id(c, 0), post, reply))
        return;
    const QJsonObject r = StateEntry(state, "replies", Id(c, 1));
    // The reply must belong to the post in the path. A reply of another post gets the same 404 as
    // an unknown one, since the summary would otherwise mix two posts.
    if (r.isEmpty() || StateId(r.value(QStringLiteral("post"))) != Id(c, 0))
        return ErrorReply(reply, 404, "reply_not_found");
    // Passes 0 for the files, as just the author, group and team are read from this object.
    const QJsonObject p = PostObject(state, post, user, 0, QString());
    const QJsonObject o = ReplyObject(r, user);
    const quint64 group = StateId(post.value(QStringLiteral("group")));
    // Memberships are narrowed to the post's group and then to the viewer; one entry left is
    // enough.
    const bool joined =
        !EntriesWhere(EntriesWhere(StateEntries(state, "feedgroup_members"), "feedgroup", group), "user", user)
             .isEmpty();
    // "user", "len", "content" and "created" describe the reply; the post's author goes out as
    // "feeduser".
    JsonReply(reply, {{QStringLiteral("user"), o.value(QStringLiteral("user"))},
                      {QStringLiteral("len"), o.value(QStringLiteral("len"))},
                      {QStringLiteral("content"), o.value(QStringLiteral("content"))},
                      {QStringLiteral("joined"), joined ? 1 : 0},
                      {QStringLiteral("feeduser"), p.value(QStringLiteral("user"))},
                      {QStringLiteral("feedgroup"), p.value(QStringLiteral("feedgroup"))},
                      {QStringLiteral("groupname"), p.value(QStringLiteral("groupname"))},
                      {QStringLiteral("team"), p.value(QStringLiteral("team"))},
                      {QStringLiteral("created"), o.value(QStringLiteral("created"))}});
}

// Posts of a team whose text holds the keyword, newest first, older than the anchor when one is given.
void GetFeedSearch(QJsonObject& state, quint64 user, const RecordedRequest& request, const Captures& c,
                   ServiceReply& reply)
{
    const QUrlQuery q = RequestQuery(request);
    const QString keyword = PathText(c.value(3));
    QVector<QJsonObject> posts;
    for (const QJsonObject& post :
         Readable(state, EntriesWhere(StateEntries(state, "posts"), "team", Id(c, 0)), user)) {
        // The keyword is matched as one piece, whatever its case: "Plan B" finds "new plan b" but
        // not "plan for b".
        if (post.value(QStringLiteral("text")).toString().contains(keyword, Qt::CaseInsensitive))
            posts.append(post);
    }
    // There is no team filter as in GetFeeds, because the path has fixed the team already.
    for (const char* filter : {"group", "user"}) {
        if (q.hasQueryItem(QLatin1String(filter)))
            posts = EntriesWhere(posts, filter, q.queryItemValue(QLatin1String(filter)).toULongLong());
    }
    QJsonArray hits;
    // The path has no direction, so it is derived from the anchor: 0 starts at the newest post
    // with direction 0, any other id asks with 1 for the posts older than it.
    for (const QJsonObject& post : Page(posts, c.value(1).toInt(), Id(c, 2) ? 1 : 0, Id(c, 2))) {
        const QJsonObject o = PostObject(state, post, user, 0, QString());
        QJsonObject hit;
        // Copies a fixed set of keys, so further fields of the post object stay out of the hits.
        // The text is not shortened here as it is in GetFeeds.
        for (const char* key : {"feedgroup", "groupname", "feed", "user", "len", "content", "created"})
            hit.insert(QLatin1String(key), o.value(QLatin1String(key)));
        hits.append(hit);
    }
    JsonReply(reply, {{QStringLiteral("feeds"), hits}});
}

void GetFeedSummary(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    QJsonObject post;
    if (!FindPost(state, Id(c, 0), post, reply))
        return;
    const QJsonObject o = PostObject(state, post, user, 0, QString());
    QJsonObject summary;
    // Inserting an undefined value into a QJsonObject removes the key, so a field that PostObject
    // does not supply is left out, not sent as null.
    for (const char* key :
         {"user", "type", "push", "len", "content", "watch", "feedgroup", "groupname", "team", "created"})
        summary.insert(QLatin1String(key), o.value(QLatin1String(key)));
    JsonReply(reply, summary);
}

// Joins a notice with its post and its feed group. Without a known post, `post` is empty:
// "feedcontent" is then empty and "feeduser" is left out of the object.
QJsonObject NoticeObject(const QJsonObject& state, const QJsonObject& notice)
{
    const QJsonObject post = StateEntry(state, "posts", StateId(notice.value(QStringLiteral("post"))));
    const QString text = notice.value(QStringLiteral("text")).toString();
    const QString postText = post.value(QStringLiteral("text")).toString();
    // Notices of a feed group (invitations, managers, renames) name the group, not a post.
    const quint64 group = notice.contains(QStringLiteral("group")) ? StateId(notice.value(QStringLiteral("group")))
                                                                   : StateId(post.value(QStringLiteral("group")));
    const QJsonObject feedGroup = StateEntry(state, "feedgroups", group);
    return QJsonObject{{QStringLiteral("team"),
                        post.isEmpty() ? feedGroup.value(QStringLiteral("team")) : post.value(QStringLiteral("team"))},
                       {QStringLiteral("feedgroup"), qint64(group)},
                       {QStringLiteral("groupname"), feedGroup.value(QStringLiteral("name"))},
                       {QStringLiteral("noti"), notice.value(QStringLiteral("id"))},
                       {QStringLiteral("type"), notice.value(QStringLiteral("kind"))},
                       {QStringLiteral("status"), notice.value(QStringLiteral("read")).toBool() ? 2 : 0},
                       {QStringLiteral("user"), notice.value(QStringLiteral("from"))},
                       {QStringLiteral("len"), CodePoints(text)},
                       {QStringLiteral("content"), text},
                       {QStringLiteral("joincount"), notice.value(QStringLiteral("joined")).toInt()},
                       {QStringLiteral("push"), notice.value(QStringLiteral("push")).toBool() ? 1 : 0},
                       {QStringLiteral("feed"), notice.value(QStringLiteral("post"))},
                       {QStringLiteral("feeduser"), post.value(QStringLiteral("user"))},
                       {QStringLiteral("feedlen"), CodePoints(postText)},
                       {QStringLiteral("feedcontent"), postText},
                       {QStringLiteral("created"), notice.value(QStringLiteral("time"))}};
}

void GetInformFeeds(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    // The capture chooses one of two separate lists. A notice without "watch" reads as false and
    // so belongs to the list for 0.
    const bool watch = c.value(0) == QLatin1String("1");
    QVector<QJsonObject> notices;
    for (const QJsonObject& n : EntriesWhere(StateEntries(state, "notices"), "user", user)) {
        if (n.value(QStringLiteral("watch")).toBool() == watch)
            notices.append(n);
    }
    QJsonArray out;
    for (const QJsonObject& n : Page(notices, c.value(1).toInt(), c.value(2).toInt(), Id(c, 3)))
        out.append(NoticeObject(state, n));
    JsonReply(reply, {{QStringLiteral("notis"), out}});
}

} // namespace

// The order of the groups in a pattern is a contract with its handler, which reads the captures by
// number. For the search they are team, count, anchor and keyword as 0 to 3, so a group added in
// front would shift them all.
void RegisterFeedReadRoutes(LoopbackService& service)
{
    VersionedRoute(service, "GET", "/feeds/(\\d+)/(-?\\d+)/(\\d+)", GetFeeds);
    VersionedRoute(service, "GET", "/feed/(\\d+)", GetFeed);
    VersionedRoute(service, "GET", "/feed/files/(\\d+)/(\\d+)/(\\d+)", GetFeedFiles);
    VersionedRoute(service, "GET", "/feed/likes/(\\d+)/(\\d+)/(\\d+)", GetFeedLikes);
    VersionedRoute(service, "GET", "/feed/markup/(\\d+)", GetFeedMarkup);
    VersionedRoute(service, "GET", "/feed/replies/(\\d+)/(\\d+)/(-?\\d+)/(\\d+)", GetFeedReplies);
    VersionedRoute(service, "GET", "/feed/replies/count/(\\d+)/(\\d+)", GetFeedRepliesCount);
    VersionedRoute(service, "GET", "/feed/reply/summary/(\\d+)/(\\d+)", GetFeedReplySummary);
    VersionedRoute(service, "GET", "/feed/search/(\\d+)/(\\d+)/(\\d+)/([^/]+)", GetFeedSearch);
    VersionedRoute(service, "GET", "/feed/summary/(\\d+)/([01])", GetFeedSummary);
    VersionedRoute(service, "GET", "/inform/feeds/([01])/(\\d+)/(-?\\d+)/(\\d+)", GetInformFeeds);
}
