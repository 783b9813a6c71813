#include "ApiCall.h"
#include "DirectoryWire.h"
#include "WireRead.h"

#include <QJsonArray>

namespace {

const ApiCall<get_user_Ret> GetUser{"get_user", &Norvaneapi::get_user, &Norvaneapi::get_user_finished};
const ApiCall<put_user_Ret> PutUser{"put_user", &Norvaneapi::put_user, &Norvaneapi::put_user_finished};
const ApiCall<get_user_team_Ret> GetUserTeam{"get_user_team", &Norvaneapi::get_user_team,
                                             &Norvaneapi::get_user_team_finished};
const ApiCall<put_user_team_Ret> PutUserTeam{"put_user_team", &Norvaneapi::put_user_team,
                                             &Norvaneapi::put_user_team_finished};

const QLatin1String kDeleteImage("delete_image");

// The picture keys of a profile change: a new picture with its name, an empty picture to remove
// it, or neither to leave it.
QJsonObject PictureBody(const QString& name, const QString& base64)
{
    QJsonObject body;
    if (name == kDeleteImage)
        body.insert(QStringLiteral("profile_image_base64"), QString());
    else if (!name.isEmpty())
        body =
            QJsonObject{{QStringLiteral("profile_image_name"), name}, {QStringLiteral("profile_image_base64"), base64}};
    return body;
}

ApiRequest ProfilePut(const QString& path, QJsonObject body, const QString& message, const QString& mobile,
                      const QString& phone)
{
    body.insert(QStringLiteral("message"), message);
    body.insert(QStringLiteral("mobile"), mobile);
    body.insert(QStringLiteral("phone"), phone);
    ApiRequest request = AuthRequest(ApiVerb::Put, path);
    SetJsonBody(request, QJsonDocument(body));
    return request;
}

// The echoed values that both profile changes carry.
template<class Ret>
void ReadEcho(const QJsonObject& o, Ret& ret)
{
    ret.profile_image = wire::text(o["profile_image"]);
    ret.message = wire::text(o["message"]);
    ret.mobile = wire::text(o["mobile"]);
    ret.phone = wire::text(o["phone"]);
}

} // namespace

bool Norvaneapi::get_user(const get_user_Arg& arg, void* context, void* callback)
{
    return send(GetUser, AuthRequest(ApiVerb::Get, QStringLiteral("/v1/user")), arg, context, callback);
}

void Norvaneapi::get_user_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetUser, api, reply, r, {200, 204}, [](const QJsonObject& o, get_user_Ret& ret) {
        user_info own;
        own.index = wire::id(o["index"]);
        own.email = wire::email(o["email"]);
        own.account = wire::text(o["account"]);
        own.name = wire::text(o["name"]);
        own.birthday = wire::text(o["birthday"]);
        own.is_lunar = wire::boolean(o["is_lunar"]);
        own.is_sms = wire::boolean(o["is_sms"]);
        own.is_emal = wire::boolean(o["is_emal"]);
        own.profile_image = wire::text(o["profile_image"]);
        own.message = wire::text(o["message"]);
        own.phone = wire::text(o["phone"]);
        own.mobile = wire::text(o["mobile"]);
        ret.users.append(own);

        for (const QJsonValue& item : o["teams"].toArray()) {
            const QJsonObject t = item.toObject();
            user_info membership;
            membership.index = own.index;
            membership.team = wire::id(t["index"]);
            membership.team_name = wire::text(t["name"]);
            membership.status = wire::text(t["status"]);
            if (membership.status != QLatin1String("approval"))
                continue;
            for (const QJsonValue& role : t["role"].toArray())
                membership.role.append(wire::text(role));
            membership.is_profile = wire::boolean(t["is_profile"]);
            membership.profile_image = wire::text(t["profile_image"]);
            membership.message = wire::text(t["message"]);
            membership.mobile = wire::text(t["mobile"]);
            membership.phone = wire::text(t["phone"]);
            membership.position = wire::text(t["position"]);
            membership.job_title = wire::text(t["job_title"]);
            membership.email = own.email;
            membership.birthday = own.birthday;
            membership.account = wire::text(t["account"]);
            const QJsonObject d = t["department"].toObject();
            if (!d.isEmpty()) {
                membership.department.team = membership.team;
                membership.department.team_name = wire::text(d["team_name"]);
                wire::readDepartment(d, membership.department);
            }
            ret.users.append(membership);
        }
    });
}

bool Norvaneapi::put_user(const put_user_Arg& arg, void* context, void* callback)
{
    QJsonObject body = PictureBody(arg.profile_image_name, arg.profile_image_base64);
    body.insert(QStringLiteral("birthday"), arg.birthday);
    return send(PutUser, ProfilePut(QStringLiteral("/v1/user"), body, arg.message, arg.mobile, arg.phone), arg, context,
                callback);
}

void Norvaneapi::put_user_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PutUser, api, reply, r, {200}, [](const QJsonObject& o, put_user_Ret& ret) {
        ReadEcho(o, ret);
        ret.birthday = wire::text(o["birthday"]);
        ret.is_lunar = wire::flag(o["is_lunar"]); // a number here
    });
}

bool Norvaneapi::get_user_team(const get_user_team_Arg& arg, void* context, void* callback)
{
    return send(GetUserTeam, AuthRequest(ApiVerb::Get, ApiPath("/v1/user/%1/team/%2", arg.user, arg.team)), arg,
                context, callback);
}

void Norvaneapi::get_user_team_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetUserTeam, api, reply, r, {200, 204}, [](const QJsonObject& o, get_user_team_Ret& ret) {
        wire::readMember(o, ret.user);
        ret.user.birthday = wire::text(o["birthday"]);
        ret.user.is_lunar = wire::boolean(o["is_lunar"]);
        const QJsonObject d = o["department"].toObject();
        if (!d.isEmpty()) {
            ret.user.department.team = ret.arg.team;
            wire::readDepartment(d, ret.user.department);
            ret.user.department.is_delete = d["is_delete"].toDouble() != 0; // a number here
        }
    });
}

bool Norvaneapi::put_user_team(const put_user_team_Arg& arg, void* context, void* callback)
{
    return send(PutUserTeam,
                ProfilePut(ApiPath("/v1/user/team/%1", arg.team),
                           PictureBody(arg.profile_image_name, arg.profile_image_base64), arg.message, arg.mobile,
                           arg.phone),
                arg, context, callback);
}

void Norvaneapi::put_user_team_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PutUserTeam, api, reply, r, {200}, [](const QJsonObject& o, put_user_team_Ret& ret) { ReadEcho(o, ret); });
}
