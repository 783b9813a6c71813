#include "ContentState.h"
#include "DirectoryState.h"
#include "ServiceRoutes.h"
#include "SessionGuard.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QUrl>

#include <memory>

namespace {

// The bytes of uploaded files by id; their records join the state's "files". Guarded by the state
// lock that every session handler holds.
using FileStore = QHash<QString, QByteArray>;

constexpr int MaxThumbSide = 2048;

QString FileKind(const QByteArray& contentType)
{
    if (contentType.startsWith("image/"))
        return QStringLiteral("image");
    if (contentType.startsWith("video/"))
        return QStringLiteral("video");
    return QStringLiteral("normal");
}

// A picture's thumbnail on the file server, as the post and file listings give it (the host with
// the port the stand-in listens on, so the client reaches it). Its size is the picture's own.
QJsonObject PictureThumbnail(const LoopbackService& service, const QString& id, const QByteArray& bytes)
{
    QSize size = QImage::fromData(bytes).size();
    if (size.isEmpty())
        size = QSize(160, 120);
    return QJsonObject{{QStringLiteral("host"),
                        QStringLiteral("%1:%2").arg(LoopbackService::host(ServiceRole::File)).arg(service.port())},
                       {QStringLiteral("path"), QStringLiteral("/thumb/") + id},
                       {QStringLiteral("width"), size.width()},
                       {QStringLiteral("height"), size.height()}};
}

// The stored file as the upload reply lists it.
QJsonObject UploadedObject(const QJsonObject& file)
{
    QJsonObject out;
    for (const char* key : {"id", "name", "type", "size", "thumbnail"}) {
        if (file.contains(QLatin1String(key)))
            out.insert(QLatin1String(key), file.value(QLatin1String(key)));
    }
    return out;
}

// The uploaded picture scaled into width x height, PNG encoded; empty when it is no picture.
QByteArray ScaledPicture(const QByteArray& bytes, int width, int height)
{
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return QByteArray();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&buffer, "PNG");
    return png;
}

} // namespace

// Uploads as multipart forms with one part "files[]", and reading a stored file back.
void RegisterUploadRoutes(LoopbackService& service)
{
    const auto store = std::make_shared<FileStore>();
    const auto upload = [store, &service](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                          const QStringList& captures, ServiceReply& reply) {
        const quint64 team = captures[0].toULongLong();
        if (!InTeam(state, team, user))
            return ErrorReply(reply, 403, "not_team_member");
        if (request.parts.size() != 1 || request.parts[0].name != "files[]")
            return ErrorReply(reply, 400, "invalid_form");
        const UploadedPart& part = request.parts[0];
        const QString id = QStringLiteral("upload-%1").arg(NewId(state));
        QJsonObject file{{QStringLiteral("id"), id},
                         {QStringLiteral("team"), qint64(team)},
                         {QStringLiteral("owner"), qint64(user)},
                         {QStringLiteral("name"), QUrl::fromPercentEncoding(part.fileName)},
                         {QStringLiteral("type"), FileKind(part.contentType)},
                         {QStringLiteral("content_type"), QString::fromLatin1(part.contentType)},
                         {QStringLiteral("size"), qint64(part.content.size())},
                         {QStringLiteral("folder"), captures.value(1)},
                         {QStringLiteral("time"), Now()}};
        if (file.value(QStringLiteral("type")) == QLatin1String("image"))
            file.insert(QStringLiteral("thumbnail"), PictureThumbnail(service, id, part.content));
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
    // "/r<w>x<h>/thumb/<id>": an uploaded picture's thumbnail, drawn from the picture itself and sent
    // without the access token like every thumbnail. Other thumbnails are the picture server's.
    service.route(ServiceRole::File, "GET", QStringLiteral("/r(\\d+)x(\\d+)/thumb/(upload-\\d+)"),
                  [store, &service](const RecordedRequest&, const QStringList& captures, ServiceReply& reply) {
                      const int width = captures[0].toInt();
                      const int height = captures[1].toInt();
                      QByteArray bytes;
                      {
                          QMutexLocker lock(&service.stateMutex());
                          bytes = store->value(captures[2]);
                      }
                      const QByteArray png = width > 0 && height > 0 && width <= MaxThumbSide && height <= MaxThumbSide
                                                 ? ScaledPicture(bytes, width, height)
                                                 : QByteArray();
                      if (png.isEmpty())
                          return ErrorReply(reply, 404, "not_found");
                      reply.body = png;
                      reply.contentType = "image/png";
                  });
}
