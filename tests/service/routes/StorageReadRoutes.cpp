#include "DirectoryState.h"
#include "PictureDrawing.h"
#include "ReadState.h"
#include "ServiceRoutes.h"

#include <QImage>

#include <algorithm>

// The member's cloud storage of a team ("storage" by team id: totals, folder tree, entries and
// stash) and the download of stored files from the file server.
namespace {

using Captures = QStringList;

QJsonObject TeamStorage(const QJsonObject& state, const QString& team)
{
    return state.value(QStringLiteral("storage")).toObject().value(team).toObject();
}

// Entries sorted by "name" or "created" ("reverse" 1 turns the order round), after the first
// `offset` of them.
QJsonObject Listing(QVector<QJsonObject> entries, const QUrlQuery& q, const Captures& c, bool modified)
{
    const bool byName = q.queryItemValue(QStringLiteral("order")) != QLatin1String("created");
    std::stable_sort(entries.begin(), entries.end(), [byName](const QJsonObject& a, const QJsonObject& b) {
        return byName ? a.value(QStringLiteral("name")).toString() < b.value(QStringLiteral("name")).toString()
                      : a.value(QStringLiteral("time")).toDouble() < b.value(QStringLiteral("time")).toDouble();
    });
    if (q.queryItemValue(QStringLiteral("reverse")) == QLatin1String("1"))
        std::reverse(entries.begin(), entries.end());
    QJsonArray files;
    for (const QJsonObject& e : Slice(entries, c.value(1).toInt(), c.value(2).toInt())) {
        QJsonObject o{{QStringLiteral("id"), e.value(QStringLiteral("id"))},
                      {QStringLiteral("type"), e.value(QStringLiteral("type"))},
                      {QStringLiteral("name"), e.value(QStringLiteral("name"))},
                      {QStringLiteral("created"), e.value(QStringLiteral("time"))},
                      {QStringLiteral("size"), e.value(QStringLiteral("size")).toDouble()},
                      {QStringLiteral("feedcount"), e.value(QStringLiteral("feedcount")).toInt()},
                      {QStringLiteral("chatcount"), e.value(QStringLiteral("chatcount")).toInt()}};
        if (modified)
            o.insert(QStringLiteral("modified"), e.value(QStringLiteral("modified")));
        if (e.contains(QStringLiteral("thumbnail")))
            o.insert(QStringLiteral("thumbnail"), e.value(QStringLiteral("thumbnail")));
        files.append(o);
    }
    return {{QStringLiteral("cnt"), entries.size()}, {QStringLiteral("files"), files}};
}

QVector<QJsonObject> Entries(const QJsonObject& storage, const char* key)
{
    QVector<QJsonObject> out;
    for (const QJsonValue& v : storage.value(QLatin1String(key)).toArray())
        out.append(v.toObject());
    return out;
}

void GetStorage(QJsonObject& state, quint64, const RecordedRequest& request, const Captures& c, ServiceReply& reply)
{
    QJsonObject storage = TeamStorage(state, c.value(0));
    for (const char* key : {"entries", "stash"})
        storage.remove(QLatin1String(key));
    if (RequestQuery(request).queryItemValue(QStringLiteral("folders")) == QLatin1String("0"))
        storage.remove(QStringLiteral("folders"));
    JsonReply(reply, storage);
}

void GetStorageFiles(QJsonObject& state, quint64, const RecordedRequest& request, const Captures& c,
                     ServiceReply& reply)
{
    const QUrlQuery q = RequestQuery(request);
    const QString parent = q.queryItemValue(QStringLiteral("parent"));
    const QString type = q.queryItemValue(QStringLiteral("type"));
    QVector<QJsonObject> entries;
    for (const QJsonObject& e : Entries(TeamStorage(state, c.value(0)), "entries")) {
        if (e.value(QStringLiteral("parent")).toString() == parent &&
            (type.isEmpty() || e.value(QStringLiteral("type")).toString() == type))
            entries.append(e);
    }
    JsonReply(reply, Listing(entries, q, c, true));
}

void GetStorageStash(QJsonObject& state, quint64, const RecordedRequest& request, const Captures& c,
                     ServiceReply& reply)
{
    JsonReply(reply, Listing(Entries(TeamStorage(state, c.value(0)), "stash"), RequestQuery(request), c, false));
}

// A stored file of the team that belongs to the message or post the query names.
void GetFile(QJsonObject& state, quint64, const RecordedRequest& request, const Captures& c, ServiceReply& reply)
{
    const QUrlQuery q = RequestQuery(request);
    const QString id = PathText(c.value(1));
    for (const QJsonObject& file : StateEntries(state, "files")) {
        const bool owned = q.hasQueryItem(QStringLiteral("msg"))
                               ? StateId(file.value(QStringLiteral("msg"))) == q.queryItemValue("msg").toULongLong()
                               : StateId(file.value(QStringLiteral("post"))) == q.queryItemValue("feed").toULongLong();
        if (file.value(QStringLiteral("id")).toString() != id ||
            StateId(file.value(QStringLiteral("team"))) != c.value(0).toULongLong() || !owned)
            continue;
        reply.body = file.value(QStringLiteral("content")).toString().toUtf8();
        reply.contentType = "application/octet-stream";
        // A picture of the demo data holds only a stand-in text; the photo is drawn, matching its thumbnail.
        if (file.value(QStringLiteral("type")) == QLatin1String("image") && QImage::fromData(reply.body).isNull()) {
            const QJsonObject thumbnail = file.value(QStringLiteral("thumbnail")).toObject();
            const int width = thumbnail.value(QStringLiteral("width")).toInt(960);
            const int height = thumbnail.value(QStringLiteral("height")).toInt(600);
            reply.body = DrawPhoto(thumbnail.value(QStringLiteral("path")).toString(id), qBound(16, width * 2, 2048),
                                   qBound(16, height * 2, 2048));
        }
        return;
    }
    ErrorReply(reply, 404, "file_not_found");
}

} // namespace

void RegisterStorageReadRoutes(LoopbackService& service)
{
    VersionedRoute(service, "GET", "/storage/(\\d+)", GetStorage);
    VersionedRoute(service, "GET", "/storage/files/(\\d+)/(\\d+)(?:/(\\d+))?", GetStorageFiles);
    VersionedRoute(service, "GET", "/storage/stash/(\\d+)/(\\d+)(?:/(\\d+))?", GetStorageStash);
    VersionedRoute(service, "GET", "/file/(\\d+)/([^/]+)", GetFile, ServiceRole::File);
}
