#include "DirectoryState.h"
#include "PictureDrawing.h"
#include "ServiceRoutes.h"
#include "SessionGuard.h"

#include <QUrl>

// The picture server of the file role: a member's profile picture at a requested size, and the
// resized thumbnail of any stored file, both drawn here.

namespace {

constexpr int MaxSide = 2048;

bool PictureSize(const QString& width, const QString& height, int& w, int& h)
{
    w = width.toInt();
    h = height.toInt();
    return w > 0 && h > 0 && w <= MaxSide && h <= MaxSide;
}

void PictureReply(ServiceReply& reply, const QByteArray& png)
{
    reply.body = png;
    reply.contentType = "image/png";
}

// Whether a member holds the picture "/profile/<user>/<name><ext>", stored as a path or a full URL.
bool HasPicture(const QJsonObject& state, quint64 user, const QString& path)
{
    for (const QJsonValue& value : state.value(QStringLiteral("users")).toArray()) {
        const QJsonObject m = value.toObject();
        if (StateId(m.value(QStringLiteral("id"))) == user &&
            QUrl(m.value(QStringLiteral("profile_image")).toString()).path() == path)
            return true;
    }
    return false;
}

} // namespace

void RegisterThumbnailRoutes(LoopbackService& service)
{
    // "/profile/<user>/<name>_<w>x<h><ext>", for a signed-in member.
    service.route(ServiceRole::File, "GET", QStringLiteral("/profile/(\\d+)/(.+)_(\\d+)x(\\d+)(\\.[A-Za-z0-9]+)?"),
                  WithSession(service, [](QJsonObject& state, quint64, const RecordedRequest&,
                                          const QStringList& captures, ServiceReply& reply) {
                      const quint64 user = captures.at(0).toULongLong();
                      const QString path =
                          QStringLiteral("/profile/%1/%2%3").arg(user).arg(captures.at(1), captures.at(4));
                      int width = 0;
                      int height = 0;
                      if (!PictureSize(captures.at(2), captures.at(3), width, height) || !HasPicture(state, user, path))
                          return ErrorReply(reply, 404, "not_found");
                      PictureReply(reply, DrawPortrait(path, width, height));
                  }));
    // "/r<w>x<h><path>": a file's thumbnail, sent without the access token.
    service.route(ServiceRole::File, "GET", QStringLiteral("/r(\\d+)x(\\d+)(/.+)"),
                  [](const RecordedRequest&, const QStringList& captures, ServiceReply& reply) {
                      int width = 0;
                      int height = 0;
                      if (!PictureSize(captures.at(0), captures.at(1), width, height))
                          return ErrorReply(reply, 404, "not_found");
                      PictureReply(reply, DrawPhoto(captures.at(2), width, height));
                  });
}
