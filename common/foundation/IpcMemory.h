#pragma once

#include <QByteArray>
#include <QObject>
#include <QSharedMemory>
#include <QString>

// One byte array shared by all processes of the user under a key: a segment of kSegmentBytes holding
// a Qt data stream of the array, every access under the segment's system-wide lock.
class IpcMemory : public QObject
{
    Q_OBJECT

public:
    explicit IpcMemory(QObject* parent = nullptr);
    ~IpcMemory() override;

    void SetKey(const QString& key);
    // False for an empty array and for one that does not fit the segment; nothing changes then.
    bool Write(const QByteArray& data);
    // False when no segment of the key exists or it holds no array.
    bool Read(QByteArray& data);

    static constexpr int kSegmentBytes = 1048576;

private:
    QSharedMemory memory_;
};
