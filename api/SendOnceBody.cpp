/*
 * Serves a byte array held in memory as a forward-only device; read_ is the one cursor behind both
 * the count of bytes left and the copying.
 */
#include "SendOnceBody.h"

#include <cstring>

SendOnceBody::SendOnceBody(QByteArray bytes, QObject* parent)
    : QIODevice(parent)
    , bytes_(std::move(bytes))
{
    open(QIODevice::ReadOnly);
}

qint64 SendOnceBody::bytesAvailable() const
{
    return bytes_.size() - read_ + QIODevice::bytesAvailable();
}

qint64 SendOnceBody::readData(char* data, qint64 maxSize)
{
    const qint64 n = qMin(maxSize, qint64(bytes_.size()) - read_);
    if (n <= 0)
        return -1; // all of it was there from the start: nothing more comes
    std::memcpy(data, bytes_.constData() + read_, size_t(n));
    read_ += n;
    return n;
}
