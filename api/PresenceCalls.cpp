#include "ApiCall.h"
#include "DirectoryWire.h"
#include "WireRead.h"

#include <QJsonArray>
#include <QStringList>

namespace {

const ApiCall<get_user_pcstatus_team_Ret> GetTeamPresence{"get_user_pcstatus_team", &Norvaneapi::get_user_pcstatus_team,
                                                          &Norvaneapi::get_user_pcstatus_team_finished};
const ApiCall<get_user_pcstatus_team_change_Ret> GetTeamPresenceChange{
    "get_user_pcstatus_team_change", &Norvaneapi::get_user_pcstatus_team_change,
    &Norvaneapi::get_user_pcstatus_team_change_finished};
const ApiCall<put_user_pcstatus_Ret> PutPresence{"put_user_pcstatus", &Norvaneapi::put_user_pcstatus,
                                                 &Norvaneapi::put_user_pcstatus_finished};
const ApiCall<get_user_bookmark_Ret> GetBookmarks{"get_user_bookmark", &Norvaneapi::get_user_bookmark,
                                                  &Norvaneapi::get_user_bookmark_finished};
const ApiCall<put_user_bookmark_Ret> PutBookmarks{"put_user_bookmark", &Norvaneapi::put_user_bookmark,
                                                  &Norvaneapi::put_user_bookmark_finished};

// Both presence reads answer alike.
template<class Ret>
void ReadPresence(const QJsonObject& o, Ret& ret)
{
    ret.team_index = wire::id(o["team_index"]);
    ret.users = o["users"].toObject().toVariantMap();
    ret.time = wire::id(o["time"]);
}

} // namespace

bool Norvaneapi::get_user_pcstatus_team(const get_user_pcstatus_team_Arg& arg, void* context, void* callback)
{
    if (arg.users.isEmpty())
        return false;
    QStringList users;
    for (quint64 user : arg.users)
        users.append(QString::number(user));
    return send(GetTeamPresence,
                AuthRequest(ApiVerb::Get, ApiPath("/v1/user/pcstatus/team/%1", arg.team),
                            ApiQuery().add("users", users.join(QLatin1Char(',')))),
                arg, context, callback);
}

void Norvaneapi::get_user_pcstatus_team_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetTeamPresence, api, reply, r, {200, 204}, ReadPresence<get_user_pcstatus_team_Ret>);
}

bool Norvaneapi::get_user_pcstatus_team_change(const get_user_pcstatus_team_change_Arg& arg, void* context,
                                               void* callback)
{
    if (arg.team == 0)
        return false;
    return send(GetTeamPresenceChange,
                AuthRequest(ApiVerb::Get, ApiPath("/v1/user/pcstatus/team/%1/change", arg.team),
                            ApiQuery().add("time", arg.time).addIfNotEmpty("pc", arg.pc)),
                arg, context, callback);
}

void Norvaneapi::get_user_pcstatus_team_change_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetTeamPresenceChange, api, reply, r, {200, 204}, ReadPresence<get_user_pcstatus_team_change_Ret>);
}

bool Norvaneapi::put_user_pcstatus(const put_user_pcstatus_Arg& arg, void* context, void* callback)
{
    return send(PutPresence,
                AuthRequest(ApiVerb::Put, QStringLiteral("/v1/user/pcstatus"), ApiQuery().add("pc", arg.pc)), arg,
                context, callback);
}

void Norvaneapi::put_user_pcstatus_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PutPresence, api, reply, r, {200}, [](const QByteArray& body, put_user_pcstatus_Ret& ret) {
        ret.pcstatus = QString::fromLatin1(body) == QLatin1String("true");
    });
}

bool Norvaneapi::get_user_bookmark(const get_user_bookmark_Arg& arg, void* context, void* callback)
{
    return send(GetBookmarks, AuthRequest(ApiVerb::Get, ApiPath("/%0/user/bookmark")), arg, context, callback);
}

void Norvaneapi::get_user_bookmark_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetBookmarks, api, reply, r, {200, 204}, [](const QByteArray& body, get_user_bookmark_Ret& ret) {
        for (const QJsonValue& item : QJsonDocument::fromJson(body).array()) {
            const QJsonObject g = item.toObject();
            bookmark_info group;
            group.path = wire::text(g["path"]);
            for (const QJsonValue& member : g["users"].toArray())
                group.users.append({wire::id(member["team_idx"]), wire::id(member["user_idx"])});
            ret.bookmarks.append(group);
        }
    });
}

bool Norvaneapi::put_user_bookmark(const put_user_bookmark_Arg& arg, void* context, void* callback)
{
    QJsonArray groups;
    for (const bookmark_info& group : arg.bookmarks) {
        QJsonArray users;
        for (const bookmark_user_info& user : group.users)
            users.append(QJsonObject{{QStringLiteral("team_idx"), double(user.team_idx)},
                                     {QStringLiteral("user_idx"), double(user.user_idx)}});
        // The service reads a group without members as null, not as an empty list.
        groups.append(QJsonObject{{QStringLiteral("path"), group.path},
                                  {QStringLiteral("users"), users.isEmpty() ? QJsonValue() : QJsonValue(users)}});
    }
    ApiRequest request = AuthRequest(ApiVerb::Put, ApiPath("/%0/user/bookmark"));
    SetJsonBody(request, QJsonDocument(groups));
    return send(PutBookmarks, request, arg, context, callback);
}

void Norvaneapi::put_user_bookmark_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PutBookmarks, api, reply, r, {200, 204});
}
