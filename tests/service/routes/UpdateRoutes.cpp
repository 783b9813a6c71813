/*
 * Serves two Auth GET routes from the state's "update" object: a version document sent as JSON,
 * and an installer file read from disk. Neither is wrapped in WithSession, so they need no
 * session, and each handler takes stateMutex itself while it reads the state.
 */
#include "LoopbackService.h"
#include "ServiceRoutes.h"

#include <QFile>
#include <QJsonDocument>
#include <QMutexLocker>

// The updater's downloads, on the auth address: "/app/VersionInfo.dat" answers the demo data's
// "update"."versioninfo" document, and "/app/<name>" the bytes of the file "update"."installerFile"
// when <name> is "update"."installerName". Anything else is 404.
void RegisterUpdateRoutes(LoopbackService& service)
{
    // The general pattern registered below fits this path too.
    service.route(
        ServiceRole::Auth, "GET", QStringLiteral("/app/VersionInfo\\.dat"),
        [&service](const RecordedRequest&, const QStringList&, ServiceReply& reply) {
            QMutexLocker lock(&service.stateMutex());
            const QJsonValue info =
                service.state().value(QStringLiteral("update")).toObject().value(QStringLiteral("versioninfo"));
            if (!info.isObject()) {
                reply.status = 404;
                return;
            }
            reply.body = QJsonDocument(info.toObject()).toJson(QJsonDocument::Compact);
        });
    service.route(ServiceRole::Auth, "GET", QStringLiteral("/app/([^/]+)"),
                  [&service](const RecordedRequest&, const QStringList& captures, ServiceReply& reply) {
                      QString file;
                      {
                          // The lock covers only the look into the state. The file is read after
                          // its release, so a large installer does not hold up handlers waiting
                          // for the state.
                          QMutexLocker lock(&service.stateMutex());
                          const QJsonObject update = service.state().value(QStringLiteral("update")).toObject();
                          // The requested name is only compared; the path to open comes from the
                          // state. Any other name leaves file empty and ends in the 404 below.
                          if (update.value(QStringLiteral("installerName")).toString() == captures.value(0))
                              file = update.value(QStringLiteral("installerFile")).toString();
                      }
                      QFile installer(file);
                      if (file.isEmpty() || !installer.open(QIODevice::ReadOnly)) {
                          reply.status = 404;
                          return;
                      }
                      reply.body = installer.readAll();
                      reply.contentType = "application/octet-stream";
                  });
}
