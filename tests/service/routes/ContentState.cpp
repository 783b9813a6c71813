/*
 * Shared helpers for routes that write to the JSON state. Qt's JSON containers are values, so an
 * edit takes a list out of the state, changes the copy and inserts it again; without the last step
 * the change is lost. Nothing here locks the state, so a caller sharing it between threads must
 * hold the state mutex around the whole read and write.
 */
#include "ContentState.h"

#include "DirectoryState.h"

#include <QDateTime>
#include <QJsonDocument>

// A counter below 100000 is lifted to it: the first call returns 100000 and stores 100001, the
// next returns 100001.
quint64 NewId(QJsonObject& state)
{
    const quint64 id = qMax<quint64>(StateId(state.value(QStringLiteral("next_id"))), 100000);
    state.insert(QStringLiteral("next_id"), qint64(id + 1));
    return id;
}

qint64 Now()
{
    return QDateTime::currentSecsSinceEpoch();
}

// An empty body, malformed JSON and a top-level array all fail, and then the caller's body object
// is left as it was.
bool RequestObject(const RecordedRequest& request, ServiceReply& reply, QJsonObject& body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(request.body);
    if (!doc.isObject()) {
        reply.status = 400;
        reply.body = R"({"error":"invalid_body"})";
        return false;
    }
    body = doc.object();
    return true;
}

// With strings set, [7, "8"] yields only 8. A string that is not a decimal number becomes 0 and
// stays in the list, duplicates are kept, and a value that is no array gives no ids.
QVector<quint64> ValueIds(const QJsonValue& value, bool strings)
{
    QVector<quint64> ids;
    for (const QJsonValue& item : value.toArray()) {
        if (item.isString())
            ids.append(item.toString().toULongLong());
        else if (!strings)
            ids.append(StateId(item));
    }
    return ids;
}

QJsonArray IdArray(const QVector<quint64>& ids)
{
    QJsonArray out;
    for (quint64 id : ids)
        out.append(qint64(id));
    return out;
}

// Pass at when the result is to be written back, since PutEntry needs that index.
QJsonObject Entry(const QJsonObject& state, const QString& key, quint64 id, int* at)
{
    const QJsonArray list = state.value(key).toArray();
    const int index = FindEntry(list, id);
    if (at)
        *at = index;
    return index < 0 ? QJsonObject() : list.at(index).toObject();
}

// The index must be one that Entry found in the same list, not -1, with no removal in between.
void PutEntry(QJsonObject& state, const QString& key, int at, const QJsonObject& entry)
{
    QJsonArray list = state.value(key).toArray();
    list.replace(at, entry);
    state.insert(key, list);
}

void AppendEntry(QJsonObject& state, const QString& key, const QJsonObject& entry)
{
    QJsonArray list = state.value(key).toArray();
    list.append(entry);
    state.insert(key, list);
}

// Having a membership record is not enough; its status must be "approval".
bool InTeam(const QJsonObject& state, quint64 team, quint64 user)
{
    const QJsonArray users = state.value(QStringLiteral("users")).toArray();
    const int at = FindMembership(users, team, user);
    return at >= 0 && MembershipStatus(users.at(at).toObject()) == QLatin1String("approval");
}

QVector<quint64> NotInTeam(const QJsonObject& state, quint64 team, const QVector<quint64>& users)
{
    QVector<quint64> out;
    for (quint64 user : users)
        if (!InTeam(state, team, user))
            out.append(user);
    return out;
}

bool TeamUsers(const QJsonObject& state, quint64 team, const QJsonObject& body, QVector<quint64>& users,
               ServiceReply& reply)
{
    // Numeric ids are skipped here, not reported, and a missing "users" gives an empty list that
    // passes. The list is filled even when the result is false.
    users = ValueIds(body.value(QStringLiteral("users")), true);
    const QVector<quint64> invalid = NotInTeam(state, team, users);
    if (!invalid.isEmpty()) {
        InvalidUsersReply(reply, invalid);
        return false;
    }
    return true;
}

void LinkFiles(QJsonObject& state, const QStringList& ids, const char* key, quint64 id)
{
    QJsonArray files = state.value(QStringLiteral("files")).toArray();
    for (int i = 0; i < files.size(); ++i) {
        QJsonObject file = files.at(i).toObject();
        // Ids without a stored file are ignored, and an earlier value under the same key is
        // overwritten.
        if (ids.contains(file.value(QStringLiteral("id")).toString())) {
            file.insert(QLatin1String(key), qint64(id));
            files.replace(i, file);
        }
    }
    state.insert(QStringLiteral("files"), files);
}

void InvalidUsersReply(ServiceReply& reply, const QVector<quint64>& users)
{
    reply.status = 403;
    reply.body = QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("invalid_users")},
                                           {QStringLiteral("invalid_users"), IdArray(users)}})
                     .toJson(QJsonDocument::Compact);
}
