/*
 * Answers three Auth GET routes for a signed-in user: the list of the user's teams, one team's
 * whole directory, and the changes to it since a given time. The state's "users" array holds one
 * entry per membership, so the list is made by joining the user's entries with "teams". The two
 * directory routes share one handler, built by the directory lambda, whose flag picks the reply
 * after a common check for an approved membership.
 */
#include "DirectoryState.h"
#include "ServiceRoutes.h"
#include "SessionGuard.h"

#include <QJsonDocument>
#include <QUrlQuery>

// The member's teams, and one team's directory in full or as changes since a time.
void RegisterTeamRoutes(LoopbackService& service)
{
    service.route(ServiceRole::Auth, "GET", QStringLiteral("/v1/teams"),
                  WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest&, const QStringList&,
                                          ServiceReply& reply) {
                      const QJsonArray teams = state.value(QStringLiteral("teams")).toArray();
                      QJsonArray list;
                      for (const QJsonValue& value : state.value(QStringLiteral("users")).toArray()) {
                          const QJsonObject m = value.toObject();
                          // The same user id occurs once for each team, with a different "team"
                          // value, so the lookup is made for each entry and not once for the user.
                          const int at = FindEntry(teams, StateId(m.value(QStringLiteral("team"))));
                          // Drops other users' entries and memberships whose team is not in
                          // "teams"; teams.at(at) below needs a valid index.
                          if (StateId(m.value(QStringLiteral("id"))) != user || at < 0)
                              continue;
                          const QJsonObject t = teams.at(at).toObject();
                          // Memberships of any status are listed, each with its own status. Absent
                          // fields become an empty string or 0 through toString() and toInt();
                          // "index" alone is passed on as stored.
                          list.append(QJsonObject{
                              {QStringLiteral("index"), t.value(QStringLiteral("id"))},
                              {QStringLiteral("name"), t.value(QStringLiteral("name")).toString()},
                              {QStringLiteral("status"), MembershipStatus(m)},
                              {QStringLiteral("invite_user"), t.value(QStringLiteral("invite_user")).toString()},
                              {QStringLiteral("direct_url"), t.value(QStringLiteral("direct_url")).toString()},
                              {QStringLiteral("direct_width"), t.value(QStringLiteral("direct_width")).toInt()},
                              {QStringLiteral("direct_height"), t.value(QStringLiteral("direct_height")).toInt()}});
                      }
                      reply.body = QJsonDocument(list).toJson(QJsonDocument::Compact);
                  }));

    // Only approved members of the team see its directory.
    const auto directory = [](bool changes) {
        // The flag is captured by value, so each registered handler keeps its own after this
        // function has returned.
        return [changes](QJsonObject& state, quint64 user, const RecordedRequest& request, const QStringList& captures,
                         ServiceReply& reply) {
            const quint64 team = captures.value(0).toULongLong();
            const QJsonArray users = state.value(QStringLiteral("users")).toArray();
            const int at = FindMembership(users, team, user);
            // The index is tested first because users.at(at) must not be called with -1. A
            // membership that is not approved gets the same answer as none.
            if (at < 0 || MembershipStatus(users.at(at).toObject()) != QLatin1String("approval"))
                return ErrorReply(reply, 403, "not_team_member");
            if (!changes) {
                reply.body = QJsonDocument(TeamDirectoryReply(state, team)).toJson(QJsonDocument::Compact);
                return;
            }
            // The number alone cannot tell a real 0 from text that is no number, so ok decides:
            // "time=0" is accepted, while "time=abc" or no time at all gets 400.
            bool ok = false;
            const quint64 since =
                QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(QStringLiteral("time")).toULongLong(&ok);
            if (!ok)
                return ErrorReply(reply, 400, "invalid_time");
            reply.body = QJsonDocument(TeamChangeReply(state, team, since)).toJson(QJsonDocument::Compact);
        };
    };
    service.route(ServiceRole::Auth, "GET", QStringLiteral("/v1/team/(\\d+)/all"),
                  WithSession(service, directory(false)));
    service.route(ServiceRole::Auth, "GET", QStringLiteral("/v1/team/(\\d+)/change"),
                  WithSession(service, directory(true)));
}
