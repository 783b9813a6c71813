#pragma once

// Reading members and departments as the team, profile and presence calls receive them.

#include "ApiRequest.h"
#include "ItemRecords.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace wire {

// A value read through its variant: a number there becomes its decimal text.
QString variantText(const QJsonValue& value);
// An address stays only when something stands before its first "@".
QString email(const QJsonValue& value);

// "index", "name", "email", "account", "profile_image", "message", "status", "phone", "mobile",
// "position" and "job_title" of a member object.
void readMember(const QJsonObject& object, user_info& out);
// "index", "name" (through its variant) and "parent" of a department object.
void readDepartment(const QJsonObject& object, user_team_info& out);

} // namespace wire

// Every request of these calls names the JSON type, with a body or without.
ApiRequest AuthRequest(ApiVerb verb, const QString& path, ApiQuery query = {});
// A JSON body as these calls send it: indented.
void SetJsonBody(ApiRequest& request, const QJsonDocument& body);
