/*
 * Keeps members' presence and their bookmark groups in the shared JSON state and serves both over
 * Auth routes. Presence is stored on the membership entries under "users", one per member and
 * team, as a status with the clock value of its last change. That value lets the change route send
 * only what is newer than the time the client gives. Bookmarks are stored apart, in one object
 * keyed by the member's id.
 */
#include "DirectoryState.h"
#include "ServiceRoutes.h"
#include "SessionGuard.h"

#include <QJsonDocument>
#include <QUrlQuery>

namespace {

const QString kPcStatus = QStringLiteral("pc_status");
const QString kPcTime = QStringLiteral("pc_time");

// Full decoding matters for lists: "5%2C7" becomes "5,7" before it is split. A missing key gives
// an empty string.
QString QueryValue(const RecordedRequest& request, const QString& key)
{
    return QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(key, QUrl::FullyDecoded);
}

// Sets the member's presence in every team, or in one team when it is not 0.
void SetPresence(QJsonObject& state, quint64 user, quint64 team, const QString& presence)
{
    QJsonArray users = state.value(QStringLiteral("users")).toArray();
    // One tick is taken for the whole call, so all memberships changed together carry the same
    // time.
    const quint64 now = StateTick(state);
    for (int i = 0; i < users.size(); ++i) {
        QJsonObject m = users.at(i).toObject();
        if (StateId(m.value(QStringLiteral("id"))) != user ||
            (team && StateId(m.value(QStringLiteral("team"))) != team))
            continue;
        m.insert(kPcStatus, presence);
        m.insert(kPcTime, double(now));
        // Qt's JSON values are copies, so the entry must go back into the array and the array back
        // into the state, or the change is lost.
        users.replace(i, m);
    }
    state.insert(QStringLiteral("users"), users);
}

// The time sent is the state's clock as it stands after the handler's own changes. Ids and clock
// values are cast to double because QJsonValue takes no quint64.
void PresenceReply(const QJsonObject& state, quint64 team, const QJsonObject& presence, ServiceReply& reply)
{
    reply.body = QJsonDocument(QJsonObject{{QStringLiteral("team_index"), double(team)},
                                           {QStringLiteral("users"), presence},
                                           {QStringLiteral("time"), double(StateClock(state))}})
                     .toJson(QJsonDocument::Compact);
}

// Answers for the ids the client lists. With users=5,9 and 9 outside the team, only "5" is in the
// reply; a member whose status was never set counts as "off_line".
void GetTeamPresence(QJsonObject& state, quint64, const RecordedRequest& request, const QStringList& captures,
                     ServiceReply& reply)
{
    const quint64 team = captures.value(0).toULongLong();
    const QJsonArray users = state.value(QStringLiteral("users")).toArray();
    QJsonObject presence;
    for (const QString& id : QueryValue(request, QStringLiteral("users")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int at = FindMembership(users, team, id.toULongLong());
        if (at >= 0)
            presence.insert(id, users.at(at).toObject().value(kPcStatus).toString(QStringLiteral("off_line")));
    }
    PresenceReply(state, team, presence, reply);
}

// Serves two purposes in one call: it can set the caller's own status, and it reports the changes
// in the team since the given time.
void GetTeamPresenceChange(QJsonObject& state, quint64 user, const RecordedRequest& request,
                           const QStringList& captures, ServiceReply& reply)
{
    const quint64 team = captures.value(0).toULongLong();
    bool ok = false;
    // The time is checked before the status is set, so a request refused with 400 changes no
    // presence.
    const quint64 since = QueryValue(request, QStringLiteral("time")).toULongLong(&ok);
    if (!ok)
        return ErrorReply(reply, 400, "invalid_time");
    const QString own = QueryValue(request, QStringLiteral("pc"));
    // Done before the collection below, so the caller's new status can be part of the same reply.
    if (!own.isEmpty())
        SetPresence(state, user, team, own);
    QJsonObject presence;
    for (const QJsonValue& value : state.value(QStringLiteral("users")).toArray()) {
        const QJsonObject m = value.toObject();
        // Strictly newer: an entry stamped 40 is sent for time 39 but not for time 40, so a client
        // doesn't get the same change twice.
        if (StateId(m.value(QStringLiteral("team"))) == team && StateId(m.value(kPcTime)) > since)
            presence.insert(QString::number(StateId(m.value(QStringLiteral("id")))), m.value(kPcStatus).toString());
    }
    PresenceReply(state, team, presence, reply);
}

void PutPresence(QJsonObject& state, quint64 user, const RecordedRequest& request, const QStringList&,
                 ServiceReply& reply)
{
    // Team 0 stands for all teams, so the status goes to each of the member's memberships.
    SetPresence(state, user, 0, QueryValue(request, QStringLiteral("pc")));
    reply.body = "true";
    reply.contentType = "text/plain";
}

// A member who has saved nothing gets an empty array, not an error.
void GetBookmarks(QJsonObject& state, quint64 user, const RecordedRequest&, const QStringList&, ServiceReply& reply)
{
    const QJsonObject all = state.value(QStringLiteral("bookmarks")).toObject();
    reply.body = QJsonDocument(all.value(QString::number(user)).toArray()).toJson(QJsonDocument::Compact);
}

// The whole set is replaced; a body that is not an array of groups is refused and changes nothing.
void PutBookmarks(QJsonObject& state, quint64 user, const RecordedRequest& request, const QStringList&,
                  ServiceReply& reply)
{
    const QJsonDocument doc = QJsonDocument::fromJson(request.body);
    if (!doc.isArray())
        return ErrorReply(reply, 400, "invalid_bookmark");
    // The new set is built completely before the state is touched, so one bad group at the end
    // still leaves the old set in place.
    QJsonArray groups;
    for (const QJsonValue& value : doc.array()) {
        const QJsonObject group = value.toObject();
        if (!value.isObject() || !group.value(QStringLiteral("path")).isString())
            return ErrorReply(reply, 400, "invalid_bookmark");
        QJsonArray members;
        // Only the two index fields of a member are kept, and other fields in the body are
        // dropped. A group without "users" is stored with an empty list.
        for (const QJsonValue& member : group.value(QStringLiteral("users")).toArray())
            members.append(
                QJsonObject{{QStringLiteral("team_idx"), member.toObject().value(QStringLiteral("team_idx"))},
                            {QStringLiteral("user_idx"), member.toObject().value(QStringLiteral("user_idx"))}});
        groups.append(QJsonObject{{QStringLiteral("path"), group.value(QStringLiteral("path"))},
                                  {QStringLiteral("users"), members}});
    }
    QJsonObject all = state.value(QStringLiteral("bookmarks")).toObject();
    // Written under the member's own key, so the groups of other members stay.
    all.insert(QString::number(user), groups);
    state.insert(QStringLiteral("bookmarks"), all);
    reply.status = 204;
    reply.body.clear();
}

} // namespace

// Members' presence and the member's favourites groups.
void RegisterPresenceRoutes(LoopbackService& service)
{
    service.route(ServiceRole::Auth, "GET", QStringLiteral("/v1/user/pcstatus/team/(\\d+)"),
                  WithSession(service, GetTeamPresence));
    service.route(ServiceRole::Auth, "GET", QStringLiteral("/v1/user/pcstatus/team/(\\d+)/change"),
                  WithSession(service, GetTeamPresenceChange));
    service.route(ServiceRole::Auth, "PUT", QStringLiteral("/v1/user/pcstatus"), WithSession(service, PutPresence));
    // Bookmarks answer under any version number, the presence routes only under v1.
    service.route(ServiceRole::Auth, "GET", QStringLiteral("/v\\d+/user/bookmark"), WithSession(service, GetBookmarks));
    service.route(ServiceRole::Auth, "PUT", QStringLiteral("/v\\d+/user/bookmark"), WithSession(service, PutBookmarks));
}
