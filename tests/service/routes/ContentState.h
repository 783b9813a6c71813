#pragma once

#include "LoopbackService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVector>

// The writable content of the demo state, in the shapes the read routes list: "posts", "replies"
// and "likes" (by "post"), "feedgroups" with "feedgroup_members", "rooms", "messages", "relays",
// "files" (tied to a "post" or "msg"), "notices" and "storage" by team.

// The id of a new entry, from the state's "next_id" counter.
quint64 NewId(QJsonObject& state);
// Seconds since the epoch, as the entries' "time".
qint64 Now();

// The request's body as a JSON object; false (and a 400 reply) when it is not one.
bool RequestObject(const RecordedRequest& request, ServiceReply& reply, QJsonObject& body);
// Ids given as numbers or decimal strings; with `strings` only decimal strings count.
QVector<quint64> ValueIds(const QJsonValue& value, bool strings = false);
QJsonArray IdArray(const QVector<quint64>& ids);

// The entry of list `key` with the id, or an empty object; `at` receives its index (-1).
QJsonObject Entry(const QJsonObject& state, const QString& key, quint64 id, int* at = nullptr);
void PutEntry(QJsonObject& state, const QString& key, int at, const QJsonObject& entry);
void AppendEntry(QJsonObject& state, const QString& key, const QJsonObject& entry);

// Whether the member belongs to the team (an approved membership).
bool InTeam(const QJsonObject& state, quint64 team, quint64 user);
// The ids that are no approved members of the team.
QVector<quint64> NotInTeam(const QJsonObject& state, quint64 team, const QVector<quint64>& users);
// The members a body names in "users" (decimal strings); false, with the 403 reply, when one of
// them is no member of the team.
bool TeamUsers(const QJsonObject& state, quint64 team, const QJsonObject& body, QVector<quint64>& users,
               ServiceReply& reply);
// Ties the stored files with these ids to a post or message: `key` "post" or "msg".
void LinkFiles(QJsonObject& state, const QStringList& ids, const char* key, quint64 id);

// 403 {"error": "invalid_users", "invalid_users": [...]}.
void InvalidUsersReply(ServiceReply& reply, const QVector<quint64>& users);
