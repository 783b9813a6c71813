#pragma once

// What the post, feed-group, chat and storage calls share in building their requests.

#include "ApiRequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QVector>

namespace wire {

// Identifier lists as the service takes them: "users" and "msgs" as decimal strings (exact for
// every 64-bit value), the others as numbers.
QJsonArray numbers(const QVector<quint64>& ids);
QJsonArray decimals(const QVector<quint64>& ids);
QJsonArray texts(const QStringList& values);

// Inserts the array only when it holds something.
void insertIfAny(QJsonObject& body, const QString& key, const QJsonArray& values);

// {"users": [...]} with the members as decimal strings, or {} for none.
QJsonObject usersBody(const QVector<quint64>& users);

} // namespace wire

// A path with the caller's folder as one further segment, when there is one.
QString WithFolder(const QString& path, const QString& folder);

// An edge-server request with a JSON object body: a POST names its type, a PUT of these calls
// goes without one.
ApiRequest EdgeJson(ApiVerb verb, const QString& path, const QJsonObject& body, ApiQuery query = {});
