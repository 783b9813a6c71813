#include "ProcessRecord.h"

#include <QVariantMap>

QJsonObject ProcessRecordToJson(const ProcessRecord& record)
{
    QVariantMap map;
    map.insert(QStringLiteral("key"), record.key);
    map.insert(QStringLiteral("status"), record.status);
    map.insert(QStringLiteral("profile"), record.profile);
    map.insert(QStringLiteral("news"), record.news);
    return QJsonObject::fromVariantMap(map);
}

bool ProcessRecordFromJson(ProcessRecord& record, const QJsonObject& object)
{
    if (object.isEmpty())
        return false;
    record.key = object.value(QStringLiteral("key")).toString();
    record.status = object.value(QStringLiteral("status")).toInt();
    record.profile = object.value(QStringLiteral("profile")).toString();
    record.news = quint32(object.value(QStringLiteral("news")).toInt());
    return true;
}
