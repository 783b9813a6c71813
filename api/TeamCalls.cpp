/*
 * Asks the auth server for the member's teams, for a team's whole directory, and for the changes
 * to a team since a given time. The team list and the changes are turned into typed entries as
 * their replies complete. The directory is kept as JSON in its result and becomes a variant map
 * only when all() is called.
 */
#include "ApiCall.h"
#include "DirectoryWire.h"
#include "JsonVariant.h"
#include "WireRead.h"

#include <QJsonArray>

namespace {

const ApiCall<get_teams_Ret> GetTeams{"get_teams", &Norvaneapi::get_teams, &Norvaneapi::get_teams_finished};
const ApiCall<get_team_all_Ret> GetTeamAll{"get_team_all", &Norvaneapi::get_team_all,
                                           &Norvaneapi::get_team_all_finished};
const ApiCall<get_team_change_Ret> GetTeamChange{"get_team_change", &Norvaneapi::get_team_change,
                                                 &Norvaneapi::get_team_change_finished};

} // namespace

bool Norvaneapi::get_teams(const get_teams_Arg& arg, void* context, void* callback)
{
    return send(GetTeams, AuthRequest(ApiVerb::Get, QStringLiteral("/v1/teams")), arg, context, callback);
}

void Norvaneapi::get_teams_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetTeams, api, reply, r, {200}, [](const QByteArray& body, get_teams_Ret& ret) {
        // This reply is an array at its top level, so the reader takes the raw body and not an
        // object. A body that does not parse, or is no array, gives an empty array and so no
        // teams.
        for (const QJsonValue& item : QJsonDocument::fromJson(body).array()) {
            const QJsonObject o = item.toObject();
            // Teams the member is invited to or has left come along; only approved ones count.
            if (wire::text(o["status"]) != QLatin1String("approval"))
                continue;
            team_info team;
            team.index = wire::id(o["index"]);
            team.name = wire::text(o["name"]);
            team.status = wire::text(o["status"]);
            team.invite_user = wire::text(o["invite_user"]);
            team.direct_url = wire::text(o["direct_url"]);
            team.direct_width = wire::integer(o["direct_width"]);
            team.direct_height = wire::integer(o["direct_height"]);
            ret.teams.append(team);
        }
    });
}

bool Norvaneapi::get_team_all(const get_team_all_Arg& arg, void* context, void* callback)
{
    // Team 0 is refused before a path is built from it.
    if (arg.team == 0)
        return false;
    return send(GetTeamAll, AuthRequest(ApiVerb::Get, ApiPath("/v1/team/%1/all", arg.team)), arg, context, callback);
}

void Norvaneapi::get_team_all_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    // A large team's directory is several megabytes of JSON.
    completeParsedApart(GetTeamAll, api, reply, r, {200, 204},
                        [](const QJsonObject& o, get_team_all_Ret& ret) { ret.reply = o; });
}

QVariantMap get_team_all_Ret::all() const
{
    // The conversion runs anew on each call, so a caller that needs the map more than once should
    // keep it.
    return wire::toVariantMap(reply);
}

bool Norvaneapi::get_team_change(const get_team_change_Arg& arg, void* context, void* callback)
{
    // A time of 0 is refused like team 0: the request asks for changes relative to a point in
    // time.
    if (arg.team == 0 || arg.time == 0)
        return false;
    return send(GetTeamChange,
                AuthRequest(ApiVerb::Get, ApiPath("/v1/team/%1/change", arg.team), ApiQuery().add("time", arg.time)),
                arg, context, callback);
}

void Norvaneapi::get_team_change_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetTeamChange, api, reply, r, {200, 204}, [](const QJsonObject& o, get_team_change_Ret& ret) {
        // The team is taken from the request's argument and stamped on each department and user
        // below, as their entries are not asked for it here.
        const quint64 team = ret.arg.team;
        ret.index = wire::id(o["index"]);
        ret.name = wire::variantText(o["name"]);
        ret.time = wire::id(o["time"]);
        for (const QJsonValue& item : o["department"].toArray()) {
            const QJsonObject d = item.toObject();
            user_team_info department;
            department.team = team;
            department.index = wire::id(d["index"]);
            department.name = wire::text(d["name"]); // a number here is no name
            department.parent = wire::id(d["parent"]);
            // A deleted department is appended like the others; this flag is all that tells it
            // from a new or changed one.
            department.is_delete = wire::boolean(d["is_delete"]);
            ret.department.append(department);
        }
        for (const QJsonValue& item : o["users"].toArray()) {
            const QJsonObject m = item.toObject();
            user_info user;
            user.team = team;
            wire::readMember(m, user);
            const QJsonObject d = m["department"].toObject();
            // A user without a department, or with an empty one, keeps the department as
            // readMember() left it. The team is set only inside this branch, so it is not stamped
            // on a department that the reply did not give.
            if (!d.isEmpty()) {
                user.department.team = team;
                wire::readDepartment(d, user.department);
                user.department.is_delete = wire::boolean(d["is_delete"]);
            }
            ret.users.append(user);
        }
    });
}
