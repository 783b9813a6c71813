#include "ContentState.h"
#include "DirectoryState.h"
#include "ServiceRoutes.h"
#include "SessionGuard.h"

#include <QJsonDocument>

namespace {

const QString kRooms = QStringLiteral("rooms");
const QString kUsers = QStringLiteral("users");

// The longest message text the service keeps; a longer one answers 413.
constexpr int kMaxMessage = 10000;

void RoomReply(ServiceReply& reply, quint64 room)
{
    reply.body = QJsonDocument(QJsonObject{{QStringLiteral("room"), qint64(room)}}).toJson(QJsonDocument::Compact);
}

// The members a room call names, as decimal strings; false (and the reply) when one is no member
// of the team.
bool RoomUsers(const QJsonObject& state, quint64 team, const RecordedRequest& request, QVector<quint64>& users,
               ServiceReply& reply)
{
    QJsonObject body;
    if (!RequestObject(request, reply, body))
        return false;
    if (body.value(kUsers).toArray().isEmpty()) {
        ErrorReply(reply, 400, "invalid_users");
        return false;
    }
    return TeamUsers(state, team, body, users, reply);
}

} // namespace

// Messages, rooms and their members, and brokering a transfer between two members.
void RegisterChatRoutes(LoopbackService& service)
{
    service.route(
        ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/message/(\\d+)(?:/(-?\\d+))?"),
        WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                const QStringList& captures, ServiceReply& reply) {
            const quint64 room = captures[0].toULongLong();
            const QJsonObject entry = Entry(state, kRooms, room);
            if (entry.isEmpty())
                return ErrorReply(reply, 404, "not_found");
            if (!ValueIds(entry.value(kUsers)).contains(user))
                return ErrorReply(reply, 403, "not_room_member");
            QJsonObject body;
            if (!RequestObject(request, reply, body))
                return;
            const QString text = body.value(QStringLiteral("content")).toString();
            if (text.size() > kMaxMessage)
                return ErrorReply(reply, 413, "too_long");
            const quint64 id = NewId(state);
            AppendEntry(state, QStringLiteral("messages"),
                        QJsonObject{{QStringLiteral("id"), qint64(id)},
                                    {QStringLiteral("room"), qint64(room)},
                                    {QStringLiteral("user"), qint64(user)},
                                    {QStringLiteral("time"), Now()},
                                    {QStringLiteral("type"), captures.value(1).toInt()},
                                    {QStringLiteral("text"), text},
                                    {QStringLiteral("tagfeeds"), body.value(QStringLiteral("tagfeeds"))}});
            reply.body =
                QJsonDocument(QJsonObject{{QStringLiteral("msg"), QString::number(id)}}).toJson(QJsonDocument::Compact);
        }));
    service.route(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/room/(\\d+)"),
                  WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                          const QStringList& captures, ServiceReply& reply) {
                      const quint64 team = captures[0].toULongLong();
                      if (!InTeam(state, team, user))
                          return ErrorReply(reply, 403, "not_team_member");
                      QVector<quint64> users;
                      if (!RoomUsers(state, team, request, users, reply))
                          return;
                      users.removeAll(user);
                      users.prepend(user);
                      const quint64 id = NewId(state);
                      AppendEntry(state, kRooms,
                                  QJsonObject{{QStringLiteral("id"), qint64(id)},
                                              {QStringLiteral("team"), qint64(team)},
                                              {QStringLiteral("name"), QString()},
                                              {kUsers, IdArray(users)}});
                      RoomReply(reply, id);
                  }));
    service.route(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/room/join/(\\d+)"),
                  WithSession(service, [](QJsonObject& state, quint64, const RecordedRequest& request,
                                          const QStringList& captures, ServiceReply& reply) {
                      const quint64 id = captures[0].toULongLong();
                      int at = -1;
                      QJsonObject room = Entry(state, kRooms, id, &at);
                      if (at < 0)
                          return ErrorReply(reply, 404, "not_found");
                      QVector<quint64> users;
                      if (!RoomUsers(state, StateId(room.value(QStringLiteral("team"))), request, users, reply))
                          return;
                      QVector<quint64> members = ValueIds(room.value(kUsers));
                      for (quint64 user : users)
                          if (!members.contains(user))
                              members.append(user);
                      room.insert(kUsers, IdArray(members));
                      PutEntry(state, kRooms, at, room);
                      RoomReply(reply, id);
                  }));
    service.route(ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/room/(\\d+)"),
                  WithSession(service, [](QJsonObject& state, quint64, const RecordedRequest& request,
                                          const QStringList& captures, ServiceReply& reply) {
                      int at = -1;
                      QJsonObject room = Entry(state, kRooms, captures[0].toULongLong(), &at);
                      if (at < 0)
                          return ErrorReply(reply, 404, "not_found");
                      QJsonObject body; // an empty body changes nothing
                      if (!request.body.isEmpty() && !RequestObject(request, reply, body))
                          return;
                      for (const QString& key : {QStringLiteral("name"), QStringLiteral("alert")})
                          if (body.contains(key))
                              room.insert(key, body.value(key));
                      PutEntry(state, kRooms, at, room);
                      reply.status = 204;
                  }));
    service.route(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/relay/(\\d+)/(\\d+)"),
                  WithSession(service, [&service](QJsonObject& state, quint64 user, const RecordedRequest&,
                                                  const QStringList& captures, ServiceReply& reply) {
                      const quint64 team = captures[0].toULongLong();
                      const quint64 peer = captures[1].toULongLong();
                      const QString relayAddress = service.relayAddress();
                      if (!InTeam(state, team, user) || !InTeam(state, team, peer))
                          return ErrorReply(reply, 403, "not_team_member");
                      const QString key = QStringLiteral("relay-%1").arg(NewId(state));
                      const QString loopback = QStringLiteral("127.0.0.1");
                      // The peer asks who offers: the entry names the offering member.
                      AppendEntry(state, QStringLiteral("relays"),
                                  QJsonObject{{QStringLiteral("key"), key},
                                              {QStringLiteral("team"), qint64(team)},
                                              {QStringLiteral("user"), qint64(user)},
                                              {QStringLiteral("peer"), qint64(peer)},
                                              {QStringLiteral("remoteip"), loopback},
                                              {QStringLiteral("clientip"), loopback},
                                              {QStringLiteral("relayhost"), relayAddress}});
                      reply.body = QJsonDocument(QJsonObject{{QStringLiteral("relaykey"), key},
                                                             {QStringLiteral("relayhost"), relayAddress},
                                                             {QStringLiteral("remoteip"), loopback},
                                                             {QStringLiteral("clientip"), loopback},
                                                             {QStringLiteral("others"), QJsonArray()}})
                                       .toJson(QJsonDocument::Compact);
                  }));
}
