#include "ContentState.h"
#include "DirectoryState.h"
#include "ServiceRoutes.h"
#include "SessionGuard.h"

#include <QJsonDocument>

namespace {

const QString kGroups = QStringLiteral("feedgroups");
const QString kUsers = QStringLiteral("users");

// A handler on one existing feed group, given with its index in the list and the request body.
using GroupHandler = std::function<void(QJsonObject& state, quint64 user, QJsonObject& group, const QJsonObject& body,
                                        ServiceReply& reply)>;

SessionHandler OnGroup(bool withBody, GroupHandler handler)
{
    return [withBody, handler](QJsonObject& state, quint64 user, const RecordedRequest& request,
                               const QStringList& captures, ServiceReply& reply) {
        int at = -1;
        QJsonObject group = Entry(state, kGroups, captures[0].toULongLong(), &at);
        if (at < 0)
            return ErrorReply(reply, 404, "not_found");
        QJsonObject body;
        if (withBody && !RequestObject(request, reply, body))
            return;
        reply.status = 204;
        handler(state, user, group, body, reply);
        if (reply.status < 300)
            PutEntry(state, kGroups, at, group);
    };
}

void AddMembers(QJsonObject& group, const QVector<quint64>& users)
{
    QVector<quint64> members = ValueIds(group.value(kUsers));
    for (quint64 user : users)
        if (!members.contains(user))
            members.append(user);
    group.insert(kUsers, IdArray(members));
}

} // namespace

// Creating feed groups, their members, administrators and settings, the member's starred groups and
// the read mark of a notification.
void RegisterFeedGroupRoutes(LoopbackService& service)
{
    service.route(
        ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/feedgroup/(\\d+)"),
        WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                const QStringList& captures, ServiceReply& reply) {
            const quint64 team = captures[0].toULongLong();
            if (!InTeam(state, team, user))
                return ErrorReply(reply, 403, "not_team_member");
            QJsonObject body;
            QVector<quint64> users;
            if (!RequestObject(request, reply, body) || !TeamUsers(state, team, body, users, reply))
                return;
            const quint64 id = NewId(state);
            QJsonObject group{{QStringLiteral("id"), qint64(id)},
                              {QStringLiteral("team"), qint64(team)},
                              {QStringLiteral("name"), body.value(QStringLiteral("name")).toString()},
                              {QStringLiteral("admins"), IdArray({user})},
                              {QStringLiteral("coverimage"), body.value(QStringLiteral("coverimage"))}};
            AddMembers(group, QVector<quint64>{user} + users);
            AppendEntry(state, kGroups, group);
            reply.body =
                QJsonDocument(QJsonObject{{QStringLiteral("feedgroup"), qint64(id)}}).toJson(QJsonDocument::Compact);
        }));
    service.route(
        ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/feedgroup/join/(\\d+)"),
        WithSession(service, OnGroup(true, [](QJsonObject& state, quint64, QJsonObject& group, const QJsonObject& body,
                                              ServiceReply& reply) {
                        QVector<quint64> users;
                        if (!TeamUsers(state, StateId(group.value(QStringLiteral("team"))), body, users, reply))
                            return;
                        AddMembers(group, users);
                        reply.status = 201;
                    })));
    // The member's own view and alert switches of a group.
    service.route(ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/feedgroup/(\\d+)"),
                  WithSession(service, OnGroup(true, [](QJsonObject&, quint64 user, QJsonObject& group,
                                                        const QJsonObject& body, ServiceReply&) {
                                  QJsonObject settings = group.value(QStringLiteral("settings")).toObject();
                                  QJsonObject own = settings.value(QString::number(user)).toObject();
                                  for (auto it = body.begin(); it != body.end(); ++it)
                                      own.insert(it.key(), it.value());
                                  settings.insert(QString::number(user), own);
                                  group.insert(QStringLiteral("settings"), settings);
                              })));
    service.route(
        ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/feedgroup/admins/(\\d+)"),
        WithSession(service, OnGroup(true, [](QJsonObject& state, quint64, QJsonObject& group, const QJsonObject& body,
                                              ServiceReply& reply) {
                        QVector<quint64> users;
                        if (!TeamUsers(state, StateId(group.value(QStringLiteral("team"))), body, users, reply))
                            return;
                        group.insert(QStringLiteral("admins"), IdArray(users));
                    })));
    service.route(ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/feedgroup/base/(\\d+)"),
                  WithSession(service, OnGroup(true, [](QJsonObject&, quint64, QJsonObject& group,
                                                        const QJsonObject& body, ServiceReply&) {
                                  for (auto it = body.begin(); it != body.end(); ++it)
                                      group.insert(it.key(), it.value());
                              })));
    service.route(ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/feedgroups/star"),
                  WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                          const QStringList&, ServiceReply& reply) {
                      QJsonObject body;
                      if (!RequestObject(request, reply, body))
                          return;
                      QJsonObject stars = state.value(QStringLiteral("stars")).toObject();
                      stars.insert(QString::number(user), IdArray(ValueIds(body.value(QStringLiteral("feedgroups")))));
                      state.insert(QStringLiteral("stars"), stars);
                      reply.status = 204;
                  }));
    service.route(ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/inform/feed/reset/(\\d+)"),
                  WithSession(service, [](QJsonObject& state, quint64, const RecordedRequest&,
                                          const QStringList& captures, ServiceReply& reply) {
                      const QString key = QStringLiteral("informs");
                      int at = -1;
                      QJsonObject noti = Entry(state, key, captures[0].toULongLong(), &at);
                      if (at >= 0) {
                          noti.insert(QStringLiteral("read"), 0);
                          PutEntry(state, key, at, noti);
                      }
                      reply.status = 204;
                  }));
}
