#include "IpcMemory.h"

#include "Log.h"

#include <QBuffer>
#include <QDataStream>

#include <cstring>

IpcMemory::IpcMemory(QObject* parent)
    : QObject(parent)
{}

IpcMemory::~IpcMemory()
{
    if (memory_.isAttached())
        memory_.detach();
}

void IpcMemory::SetKey(const QString& key)
{
    memory_.setKey(key);
}

bool IpcMemory::Write(const QByteArray& data)
{
    if (data.isEmpty())
        return false;

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    QDataStream out(&buffer);
    out << data;
    const QByteArray& bytes = buffer.data();
    // Content cut off at the segment's end would read back as nothing: refuse it instead.
    if (bytes.size() > kSegmentBytes) {
        WriteLog(1, QStringLiteral("IpcMemory::Write"), "[ERROR]Data too large_(%d)", int(data.size()));
        return false;
    }

    if (memory_.isAttached())
        memory_.detach();
    if (!memory_.create(kSegmentBytes, QSharedMemory::ReadWrite)) {
        if (memory_.error() != QSharedMemory::AlreadyExists || !memory_.attach(QSharedMemory::ReadWrite))
            return false;
    }
    if (bytes.size() > memory_.size() || !memory_.lock())
        return false;
    std::memcpy(memory_.data(), bytes.constData(), size_t(bytes.size()));
    memory_.unlock();
    return true;
}

bool IpcMemory::Read(QByteArray& data)
{
    if (!memory_.isAttached() && !memory_.attach(QSharedMemory::ReadWrite))
        return false;
    if (!memory_.lock())
        return false;
    const QByteArray copy(static_cast<const char*>(memory_.constData()), memory_.size());
    memory_.unlock();

    QDataStream in(copy);
    data.clear();
    in >> data;
    return !data.isEmpty();
}
