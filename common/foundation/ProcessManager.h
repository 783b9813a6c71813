#pragma once

#include "IpcMemory.h"
#include "ProcessRecord.h"

#include <QObject>
#include <QString>
#include <QVector>

class IpcClient;
class IpcServer;

// A registry of program instances on this machine: the records of all instances, as a JSON array in
// one shared segment of fixed key, and for each registered instance a local server named after its
// key that takes numeric commands. Every operation but Start and Stop answers false until Start.
class ProcessManager : public QObject
{
    Q_OBJECT

public:
    explicit ProcessManager(QObject* parent = nullptr);

    void Start();
    void Stop();
    // False when an instance already serves the key, the store cannot be written or the key's
    // server cannot listen.
    bool Register(const ProcessRecord& record);
    bool SendCommand(const QString& key, int command);
    bool LoadRecords(QVector<ProcessRecord>& records);
    bool SaveRecords(const QVector<ProcessRecord>& records);

    static const QString kStoreKey;

public slots:
    void OnCommand(int command);

private:
    bool started_ = false;
    IpcServer* server_ = nullptr;
    IpcClient* client_ = nullptr;
    IpcMemory memory_;
};
