#include "ContentWire.h"

#include <QJsonDocument>

namespace wire {

QJsonArray numbers(const QVector<quint64>& ids)
{
    QJsonArray out;
    for (quint64 id : ids)
        out.append(qint64(id));
    return out;
}

QJsonArray decimals(const QVector<quint64>& ids)
{
    QJsonArray out;
    for (quint64 id : ids)
        out.append(QString::number(id));
    return out;
}

QJsonArray texts(const QStringList& values)
{
    return QJsonArray::fromStringList(values);
}

void insertIfAny(QJsonObject& body, const QString& key, const QJsonArray& values)
{
    if (!values.isEmpty())
        body.insert(key, values);
}

QJsonObject usersBody(const QVector<quint64>& users)
{
    QJsonObject body;
    insertIfAny(body, QStringLiteral("users"), decimals(users));
    return body;
}

} // namespace wire

QString WithFolder(const QString& path, const QString& folder)
{
    return folder.isEmpty() ? path : path + ApiPath("/%1", folder);
}

ApiRequest EdgeJson(ApiVerb verb, const QString& path, const QJsonObject& body, ApiQuery query)
{
    ApiRequest request(ApiRole::Edge, verb, path, std::move(query));
    if (verb == ApiVerb::Post)
        return request.json(body);
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return request;
}
