/*
 * Turns the stored state into the objects and lists the read routes send. The lower layer fetches
 * entries from the state as copies and filters, sorts or cuts them; the upper one builds the wire
 * objects for files, posts, replies and messages. Links are followed by searching: a post's likes,
 * replies and files are the entries whose "post" field holds its id. None of these functions
 * changes the state, and an unknown id gives an empty object or list instead of an error.
 */
#include "ReadState.h"

#include "ContentState.h"
#include "DirectoryState.h"

#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

namespace {
const QString kId = QStringLiteral("id");
const QString kText = QStringLiteral("text");
const QString kTime = QStringLiteral("time");

// Stored ids as the wire's "5|7".
QString IdText(const QJsonValue& ids)
{
    QStringList parts;
    for (quint64 id : ValueIds(ids))
        parts.append(QString::number(id));
    return parts.join(QLatin1Char('|'));
}
} // namespace

// Puts the version prefix before the path, so "/feed" also answers as /v1/feed and /v2/feed. The
// path is part of a regular expression, so its special characters count as such.
void VersionedRoute(LoopbackService& service, const QByteArray& method, const char* path, SessionHandler handler,
                    ServiceRole role)
{
    service.route(role, method, QStringLiteral("/v\\d+") + QLatin1String(path),
                  WithSession(service, std::move(handler)));
}

// A missing list gives an empty result; an element that isn't an object becomes an empty object.
QVector<QJsonObject> StateEntries(const QJsonObject& state, const char* key)
{
    QVector<QJsonObject> out;
    for (const QJsonValue& value : state.value(QLatin1String(key)).toArray())
        out.append(value.toObject());
    return out;
}

QJsonObject StateEntry(const QJsonObject& state, const char* key, quint64 id)
{
    const QJsonArray list = state.value(QLatin1String(key)).toArray();
    const int at = FindEntry(list, id);
    return at < 0 ? QJsonObject() : list.at(at).toObject();
}

// Keeps the order of the input, which Page and the listings build on.
QVector<QJsonObject> EntriesWhere(const QVector<QJsonObject>& entries, const char* key, quint64 value)
{
    QVector<QJsonObject> out;
    for (const QJsonObject& entry : entries) {
        if (StateId(entry.value(QLatin1String(key))) == value)
            out.append(entry);
    }
    return out;
}

// Pages by id, newest first, on its own copy of the entries. With ids 1 to 9, count 3 and anchor
// 5, mode 0 gives 9 8 7, mode 1 gives 4 3 2 and mode 2 gives 8 7 6. The anchor itself is never
// included, and a count of 0 or less gives an empty page.
QVector<QJsonObject> Page(QVector<QJsonObject> entries, int count, int mode, quint64 anchor)
{
    std::sort(entries.begin(), entries.end(),
              [](const QJsonObject& a, const QJsonObject& b) { return StateId(a.value(kId)) > StateId(b.value(kId)); });
    QVector<QJsonObject> page;
    if (mode == 2) {
        // The ones just newer than the anchor: walk up from the oldest.
        for (auto it = entries.crbegin(); it != entries.crend() && page.size() < count; ++it) {
            // Prepending while walking upwards keeps this page newest first, like the others.
            if (StateId(it->value(kId)) > anchor)
                page.prepend(*it);
        }
        return page;
    }
    for (const QJsonObject& entry : entries) {
        if (page.size() >= count)
            break;
        if (mode == 0 || (mode == 1 && StateId(entry.value(kId)) < anchor))
            page.append(entry);
    }
    return page;
}

QVector<QJsonObject> Slice(const QVector<QJsonObject>& entries, int count, int skip)
{
    // Both limits matter: mid would take a negative count as "up to the end". With five entries,
    // skip 4 and count 3 give one entry, and skip 9 gives none.
    return entries.mid(qBound(0, skip, entries.size()), qMax(0, count));
}

QUrlQuery RequestQuery(const RecordedRequest& request)
{
    return QUrlQuery(QString::fromUtf8(request.query));
}

// Undoes the escaping of a path part: "a%20b" becomes "a b".
QString PathText(const QString& capture)
{
    return QUrl::fromPercentEncoding(capture.toUtf8());
}

// Counts characters as UCS-4, so an emoji that takes two QChars counts as one.
int CodePoints(const QString& text)
{
    return text.toUcs4().size();
}

QString ShownText(const QString& text)
{
    // Cutting by code points, not by QChars, keeps a surrogate pair from being split at the end.
    const QVector<uint> points = text.toUcs4();
    if (points.size() <= MessageShownLength)
        return text;
    return QString::fromUcs4(points.constData(), MessageShownLength);
}

void JsonReply(ServiceReply& reply, const QJsonObject& body)
{
    reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QJsonObject FileObject(const QJsonObject& file)
{
    // Stored and sent names differ: "time" goes out as "created" and "post" as "feed". A field the
    // file doesn't have is left out, because inserting an undefined value adds no key.
    QJsonObject o{
        {QStringLiteral("id"), file.value(kId)},
        {QStringLiteral("owner"), file.value(QStringLiteral("owner"))},
        {QStringLiteral("type"), file.value(QStringLiteral("type"))},
        {QStringLiteral("name"), file.value(QStringLiteral("name"))},
        {QStringLiteral("size"), file.contains(QStringLiteral("size"))
                                     ? file.value(QStringLiteral("size"))
                                     : QJsonValue(file.value(QStringLiteral("content")).toString().toUtf8().size())},
        {QStringLiteral("created"), file.value(kTime)},
        {QStringLiteral("msg"), file.value(QStringLiteral("msg"))},
        {QStringLiteral("feed"), file.value(QStringLiteral("post"))}};
    if (file.contains(QStringLiteral("thumbnail")))
        o.insert(QStringLiteral("thumbnail"), file.value(QStringLiteral("thumbnail")));
    return o;
}

// The key is the field that ties the file to its owner, "post" or "msg". Only the type "media"
// filters; any other type, the empty one included, lets all files through.
QVector<QJsonObject> AttachedFiles(const QJsonObject& state, const char* key, quint64 id, const QString& type)
{
    QVector<QJsonObject> out;
    for (const QJsonObject& file : EntriesWhere(StateEntries(state, "files"), key, id)) {
        const QString kind = file.value(QStringLiteral("type")).toString();
        if (type != QLatin1String("media") || kind == QLatin1String("image") || kind == QLatin1String("video"))
            out.append(file);
    }
    return out;
}

// Expects files in the form FileObject gives, as it sorts by "created" and not by the stored
// "time".
QVector<QJsonObject> SharedFileListing(QVector<QJsonObject> files, const QUrlQuery& query, quint64 user)
{
    const QString type = query.queryItemValue(QStringLiteral("type"));
    const bool own = query.queryItemValue(QStringLiteral("own")) == QLatin1String("1");
    const auto dropped = [&](const QJsonObject& file) {
        const bool media = file.value(QStringLiteral("type")).toString() != QLatin1String("normal");
        // A type other than "media" or "normal" drops nothing, and own=1 narrows the list further
        // to the member's files.
        return (type == QLatin1String("media") && !media) || (type == QLatin1String("normal") && media) ||
               (own && StateId(file.value(QStringLiteral("owner"))) != user);
    };
    files.erase(std::remove_if(files.begin(), files.end(), dropped), files.end());
    const QString order = query.queryItemValue(QStringLiteral("order"));
    const bool reverse = query.queryItemValue(QStringLiteral("reverse")) == QLatin1String("1");
    // Without a known order the files keep the order they came in, and "reverse" has no effect.
    if (order == QLatin1String("name") || order == QLatin1String("created")) {
        const auto compare = [&](const QJsonObject& a, const QJsonObject& b) {
            if (order == QLatin1String("name"))
                return a.value(QStringLiteral("name"))
                    .toString()
                    .compare(b.value(QStringLiteral("name")).toString(), Qt::CaseInsensitive);
            const quint64 x = StateId(a.value(QStringLiteral("created")));
            const quint64 y = StateId(b.value(QStringLiteral("created")));
            // Compared, not subtracted, because the difference of two unsigned values would wrap
            // around.
            return x < y ? -1 : (x > y ? 1 : 0);
        };
        std::stable_sort(files.begin(), files.end(), [&](const QJsonObject& a, const QJsonObject& b) {
            const int c = compare(a, b);
            // Turning the comparison round, instead of the finished list, keeps equal entries in
            // their incoming order both ways. Equal entries must give false in either case, as the
            // sort requires.
            return reverse ? c > 0 : c < 0;
        });
    }
    return files;
}

// Shows a post as the viewer sees it: removable, watch and liked depend on who asks.
QJsonObject PostObject(const QJsonObject& state, const QJsonObject& post, quint64 viewer, int filecount,
                       const QString& filetype)
{
    const quint64 id = StateId(post.value(kId));
    const QString text = post.value(kText).toString();
    const QVector<QJsonObject> likes = EntriesWhere(StateEntries(state, "likes"), "post", id);
    const bool liked = std::any_of(likes.cbegin(), likes.cend(), [viewer](const QJsonObject& like) {
        return StateId(like.value(QStringLiteral("user"))) == viewer;
    });
    const QVector<QJsonObject> files = AttachedFiles(state, "post", id, QString());
    int media = 0;
    for (const QJsonObject& file : files)
        media += file.value(QStringLiteral("type")).toString() != QLatin1String("normal");
    QJsonArray listed;
    // The type and the limit apply only to the listed files, not to the counts. A post with three
    // images and one normal file, asked for two media files, lists two but reports filecount 4 and
    // mediacount 3.
    for (const QJsonObject& file : AttachedFiles(state, "post", id, filetype).mid(0, filecount))
        listed.append(FileObject(file));
    const quint64 group = StateId(post.value(QStringLiteral("group")));
    const bool watching = ValueIds(post.value(QStringLiteral("watchers"))).contains(viewer);
    return QJsonObject{
        {QStringLiteral("feed"), post.value(kId)},
        {QStringLiteral("type"), post.value(QStringLiteral("type")).toInt()},
        {QStringLiteral("user"), post.value(QStringLiteral("user"))},
        {QStringLiteral("push"), post.value(QStringLiteral("push")).toInt()},
        {QStringLiteral("len"), CodePoints(text)},
        {QStringLiteral("content"), text},
        {QStringLiteral("removable"), StateId(post.value(QStringLiteral("user"))) == viewer ? 1 : 0},
        {QStringLiteral("watch"), watching ? 1 : 0},
        {QStringLiteral("liked"), liked ? 1 : 0},
        {QStringLiteral("tagfeeds"), IdText(post.value(QStringLiteral("tagfeeds")))},
        {QStringLiteral("tagusers"), IdText(post.value(QStringLiteral("tagusers")))},
        {QStringLiteral("replycount"), EntriesWhere(StateEntries(state, "replies"), "post", id).size()},
        {QStringLiteral("likecount"), likes.size()},
        {QStringLiteral("filecount"), files.size()}, // every kind, the images and videos too
        {QStringLiteral("mediacount"), media},
        {QStringLiteral("feedgroup"), qint64(group)},
        {QStringLiteral("groupname"), StateEntry(state, "feedgroups", group).value(QStringLiteral("name"))},
        {QStringLiteral("team"), post.value(QStringLiteral("team"))},
        {QStringLiteral("created"), post.value(kTime)},
        {QStringLiteral("files"), listed}};
}

// A reply is removable only for its writer, and the tag fields are sent empty whatever is stored.
QJsonObject ReplyObject(const QJsonObject& reply, quint64 viewer)
{
    const QString text = reply.value(kText).toString();
    return QJsonObject{{QStringLiteral("reply"), reply.value(kId)},
                       {QStringLiteral("user"), reply.value(QStringLiteral("user"))},
                       {QStringLiteral("len"), CodePoints(text)},
                       {QStringLiteral("content"), text},
                       {QStringLiteral("removable"), StateId(reply.value(QStringLiteral("user"))) == viewer ? 1 : 0},
                       {QStringLiteral("tagfeeds"), QString()},
                       {QStringLiteral("tagusers"), QString()},
                       {QStringLiteral("created"), reply.value(kTime)}};
}

QJsonObject MessageObject(const QJsonObject& state, const QJsonObject& message)
{
    const QString text = message.value(kText).toString();
    const QJsonObject room = StateEntry(state, "rooms", StateId(message.value(QStringLiteral("room"))));
    QJsonObject o{{QStringLiteral("msg"), message.value(kId)},
                  {QStringLiteral("user"), message.value(QStringLiteral("user"))},
                  {QStringLiteral("type"), message.value(QStringLiteral("type")).toInt(1)},
                  {QStringLiteral("len"), CodePoints(text)},
                  {QStringLiteral("content"), ShownText(text)},
                  {QStringLiteral("tagfeeds"), QString()},
                  {QStringLiteral("created"), message.value(kTime)},
                  {QStringLiteral("users"), room.value(QStringLiteral("users"))}};
    // A message carries one file at most on the wire, the first one found; without files the key
    // is absent.
    const QVector<QJsonObject> files = AttachedFiles(state, "msg", StateId(message.value(kId)), QString());
    if (!files.isEmpty())
        o.insert(QStringLiteral("file"), FileObject(files.first()));
    return o;
}
