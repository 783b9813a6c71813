#include "DirectoryWire.h"

#include "WireRead.h"

#include <QJsonDocument>
#include <QVariant>

namespace wire {

QString variantText(const QJsonValue& value)
{
    return value.toVariant().toString();
}

QString email(const QJsonValue& value)
{
    const QString address = text(value);
    return address.indexOf(QLatin1Char('@')) >= 1 ? address : QString();
}

void readMember(const QJsonObject& o, user_info& out)
{
    out.index = id(o["index"]);
    out.name = text(o["name"]);
    out.email = email(o["email"]);
    out.account = text(o["account"]);
    out.profile_image = text(o["profile_image"]);
    out.message = text(o["message"]);
    out.status = text(o["status"]);
    out.phone = text(o["phone"]);
    out.mobile = text(o["mobile"]);
    out.position = text(o["position"]);
    out.job_title = text(o["job_title"]);
}

void readDepartment(const QJsonObject& o, user_team_info& out)
{
    out.index = id(o["index"]);
    out.name = variantText(o["name"]);
    out.parent = id(o["parent"]);
}

} // namespace wire

ApiRequest AuthRequest(ApiVerb verb, const QString& path, ApiQuery query)
{
    return ApiRequest(ApiRole::Auth, verb, path, std::move(query)).withContentType("application/json");
}

void SetJsonBody(ApiRequest& request, const QJsonDocument& body)
{
    request.body = body.toJson(QJsonDocument::Indented);
}
