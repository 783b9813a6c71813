#include "ProcessManager.h"

#include "IpcClient.h"
#include "IpcServer.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

const QString ProcessManager::kStoreKey = QStringLiteral("{6F1D2B7A-93C4-4E58-A0B2-5C7E19D4F3A6}");

ProcessManager::ProcessManager(QObject* parent)
    : QObject(parent)
{}

void ProcessManager::Start()
{
    memory_.SetKey(kStoreKey);
    if (!server_) {
        server_ = new IpcServer(this);
        connect(server_, &IpcServer::sig_OnCommand, this, &ProcessManager::OnCommand);
    }
    if (!client_)
        client_ = new IpcClient(this);
    started_ = true;
}

void ProcessManager::Stop()
{
    started_ = false;
    if (server_) {
        disconnect(server_, &IpcServer::sig_OnCommand, this, &ProcessManager::OnCommand);
        delete server_;
        server_ = nullptr;
    }
    delete client_;
    client_ = nullptr;
}

bool ProcessManager::Register(const ProcessRecord& record)
{
    if (!started_ || client_->IsServerListening(record.key))
        return false;

    QVector<ProcessRecord> records;
    LoadRecords(records);
    const auto found =
        std::find_if(records.begin(), records.end(), [&record](const ProcessRecord& r) { return r.key == record.key; });
    if (found != records.end())
        *found = record;
    else
        records.append(record);
    if (!SaveRecords(records))
        return false;
    return server_->Listen(record.key);
}

bool ProcessManager::SendCommand(const QString& key, int command)
{
    return started_ && client_->SendCommandNumber(key, command);
}

bool ProcessManager::LoadRecords(QVector<ProcessRecord>& records)
{
    if (!started_)
        return false;
    records.clear();
    QByteArray bytes;
    if (!memory_.Read(bytes))
        return false;
    const QJsonArray array = QJsonDocument::fromJson(bytes).array();
    for (const QJsonValue& value : array) {
        ProcessRecord record;
        ProcessRecordFromJson(record, value.toObject());
        records.append(record);
    }
    return true;
}

bool ProcessManager::SaveRecords(const QVector<ProcessRecord>& records)
{
    if (!started_)
        return false;
    QJsonArray array;
    for (const ProcessRecord& record : records)
        array.append(ProcessRecordToJson(record));
    return memory_.Write(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

void ProcessManager::OnCommand(int command)
{
    // No instance acts on commands yet; the server only needs a receiver.
    Q_UNUSED(command)
}
