#include "ContentState.h"
#include "DirectoryState.h"
#include "ServiceRoutes.h"
#include "SessionGuard.h"

#include <QHash>
#include <QJsonDocument>
#include <QUrl>

#include <memory>

namespace {

// The bytes of uploaded files by id; their records join the state's "files". Guarded by the state
// lock that every session handler holds.
using FileStore = QHash<QString, QByteArray>;

QString FileKind(const QByteArray& contentType)
{
    if (contentType.startsWith("image/"))
        return QStringLiteral("image");
    if (contentType.startsWith("video/"))
        return QStringLiteral("video");
    return QStringLiteral("normal");
}

// The stored file as the upload reply lists it.
QJsonObject UploadedObject(const QJsonObject& file)
{
    QJsonObject out;
    for (const char* key : {"id", "name", "type", "size"})
        out.insert(QLatin1String(key), file.value(QLatin1String(key)));
    if (file.value(QStringLiteral("type")) == QLatin1String("image"))
        out.insert(QStringLiteral("thumbnail"),
                   QJsonObject{{QStringLiteral("host"), LoopbackService::host(ServiceRole::File)},
                               {QStringLiteral("path"), QStringLiteral("/thumb/") + file.value("id").toString()},
                               {QStringLiteral("width"), 160},
                               {QStringLiteral("height"), 120}});
    return out;
}

} // namespace

// Uploads as multipart forms with one part "files[]", and reading a stored file back.
void RegisterUploadRoutes(LoopbackService& service)
{
    const auto store = std::make_shared<FileStore>();
    const auto upload = [store](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                const QStringList& captures, ServiceReply& reply) {
        const quint64 team = captures[0].toULongLong();
        if (!InTeam(state, team, user))
            return ErrorReply(reply, 403, "not_team_member");
        if (request.parts.size() != 1 || request.parts[0].name != "files[]")
            return ErrorReply(reply, 400, "invalid_form");
        const UploadedPart& part = request.parts[0];
        const QString id = QStringLiteral("upload-%1").arg(NewId(state));
        const QJsonObject file{{QStringLiteral("id"), id},
                               {QStringLiteral("team"), qint64(team)},
                               {QStringLiteral("owner"), qint64(user)},
                               {QStringLiteral("name"), QUrl::fromPercentEncoding(part.fileName)},
                               {QStringLiteral("type"), FileKind(part.contentType)},
                               {QStringLiteral("content_type"), QString::fromLatin1(part.contentType)},
                               {QStringLiteral("size"), qint64(part.content.size())},
                               {QStringLiteral("folder"), captures.value(1)},
                               {QStringLiteral("time"), Now()}};
        store->insert(id, part.content);
        AppendEntry(state, QStringLiteral("files"), file);
        reply.body = QJsonDocument(QJsonObject{{QStringLiteral("files"), QJsonArray{UploadedObject(file)}}})
                         .toJson(QJsonDocument::Compact);
    };
    service.route(ServiceRole::File, "POST", QStringLiteral("/v\\d+/files/(\\d+)(?:/([^/]+))?"),
                  WithSession(service, upload));
    service.route(ServiceRole::File, "POST", QStringLiteral("/v\\d+/files/premium/(\\d+)(?:/([^/]+))?"),
                  WithSession(service, upload));
    // Only uploaded files are read here; the files of the demo data are the read routes'.
    service.route(ServiceRole::File, "GET", QStringLiteral("/v\\d+/file/(\\d+)/(upload-\\d+)"),
                  WithSession(service, [store](QJsonObject& state, quint64 user, const RecordedRequest&,
                                               const QStringList& captures, ServiceReply& reply) {
                      const quint64 team = captures[0].toULongLong();
                      const QString id = captures[1];
                      if (!InTeam(state, team, user))
                          return ErrorReply(reply, 403, "not_team_member");
                      const auto bytes = store->constFind(id);
                      if (bytes == store->constEnd())
                          return ErrorReply(reply, 404, "not_found");
                      reply.body = *bytes;
                      reply.contentType = "application/octet-stream";
                  }));
}
