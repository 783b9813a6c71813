#include "BlockWriter.h"

#include <QFile>

BlockWriter::BlockWriter()
{
    // One thread, so the blocks reach the file in order; it stays while the file is received.
    thread_.setMaxThreadCount(1);
    thread_.setExpiryTimeout(-1);
}

BlockWriter::~BlockWriter()
{
    thread_.waitForDone();
}

void BlockWriter::Write(QFile* file, QByteArray block, const char* data, int size)
{
    Q_ASSERT(!busy_);
    busy_ = true;
    // The runnable, and the block with it, is released on the writing thread once it has run.
    thread_.start(QRunnable::create([this, file, block = std::move(block), data, size] {
        if (file->write(data, size) != size)
            failed_ = true;
    }));
}

bool BlockWriter::Wait()
{
    if (!busy_)
        return true;
    thread_.waitForDone();
    busy_ = false;
    return !failed_.exchange(false);
}
