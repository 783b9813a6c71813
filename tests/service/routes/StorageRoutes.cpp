#include "ContentState.h"
#include "DirectoryState.h"
#include "ServiceRoutes.h"
#include "SessionGuard.h"

#include <QJsonDocument>
#include <QUrlQuery>

namespace {

// A file of a message (kind 2 carries the stored file's id as its text).
QString MessageFile(const QJsonObject& state, quint64 msg)
{
    const QJsonObject m = Entry(state, QStringLiteral("messages"), msg);
    return m.value(QStringLiteral("type")).toInt() == 2 ? m.value(QStringLiteral("text")).toString() : QString();
}

} // namespace

// Copies into the member's cloud storage and new folders there.
void RegisterStorageRoutes(LoopbackService& service)
{
    service.route(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/storage/files/(\\d+)(?:/([^/]+))?"),
                  WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                          const QStringList& captures, ServiceReply& reply) {
                      const quint64 team = captures[0].toULongLong();
                      if (!InTeam(state, team, user))
                          return ErrorReply(reply, 403, "not_team_member");
                      QJsonObject body;
                      if (!RequestObject(request, reply, body))
                          return;
                      QStringList ids;
                      for (const QJsonValue& id : body.value(QStringLiteral("ids")).toArray())
                          ids.append(id.toString());
                      for (quint64 msg : ValueIds(body.value(QStringLiteral("msgs")), true))
                          ids.append(MessageFile(state, msg));
                      for (const QJsonValue& feed : body.value(QStringLiteral("feeds")).toArray())
                          for (const QJsonValue& id : feed.toObject().value(QStringLiteral("ids")).toArray())
                              ids.append(id.toString());
                      ids.removeAll(QString());
                      const QUrlQuery query(QString::fromUtf8(request.query));
                      for (const QString& id : ids)
                          AppendEntry(state, QStringLiteral("storage"),
                                      QJsonObject{{QStringLiteral("id"), id},
                                                  {QStringLiteral("team"), qint64(team)},
                                                  {QStringLiteral("owner"), qint64(user)},
                                                  {QStringLiteral("folder"), captures.value(1)},
                                                  {QStringLiteral("room"), query.queryItemValue("room")},
                                                  {QStringLiteral("group"), query.queryItemValue("group")}});
                      reply.status = 201;
                  }));
    service.route(
        ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/storage/folder/(\\d+)(?:/([^/]+))?"),
        WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                const QStringList& captures, ServiceReply& reply) {
            const quint64 team = captures[0].toULongLong();
            if (!InTeam(state, team, user))
                return ErrorReply(reply, 403, "not_team_member");
            QJsonObject body;
            if (!RequestObject(request, reply, body))
                return;
            const QString name = body.value(QStringLiteral("name")).toString();
            if (name.isEmpty())
                return ErrorReply(reply, 400, "invalid_name");
            const QString id = QStringLiteral("folder-%1").arg(NewId(state));
            AppendEntry(state, QStringLiteral("storage_folders"),
                        QJsonObject{{QStringLiteral("id"), id},
                                    {QStringLiteral("team"), qint64(team)},
                                    {QStringLiteral("owner"), qint64(user)},
                                    {QStringLiteral("parent"), captures.value(1)},
                                    {QStringLiteral("name"), name}});
            reply.body = QJsonDocument(QJsonObject{{QStringLiteral("id"), id}}).toJson(QJsonDocument::Compact);
        }));
}
