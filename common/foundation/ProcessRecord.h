#pragma once

#include <QJsonObject>
#include <QString>

// One registered program instance: its key names its local server; the other fields carry whatever
// the registering instance puts in them.
struct ProcessRecord
{
    QString key;
    qint32 status = 0;
    QString profile;
    quint32 news = 0;
};

QJsonObject ProcessRecordToJson(const ProcessRecord& record);
// False, and the record untouched, for an empty object.
bool ProcessRecordFromJson(ProcessRecord& record, const QJsonObject& object);
