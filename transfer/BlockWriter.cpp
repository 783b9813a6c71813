#include "BlockWriter.h"

#include <QFile>
#include <QThread>

BlockWriter::BlockWriter() = default;

BlockWriter::~BlockWriter()
{
    Wait();
    if (!thread_)
        return;
    stop_ = true;
    queued_.release();
    thread_->wait();
}

void BlockWriter::Write(QFile* file, QByteArray block, const char* data, int size)
{
    Q_ASSERT(!busy_);
    busy_ = true;
    file_ = file;
    block_ = std::move(block);
    data_ = data;
    size_ = size;
    if (!thread_) {
        thread_.reset(QThread::create([this] { Run(); }));
        thread_->start();
    }
    queued_.release();
}

bool BlockWriter::Wait()
{
    if (!busy_)
        return true;
    written_.acquire();
    busy_ = false;
    const bool written = !failed_;
    failed_ = false;
    return written;
}

void BlockWriter::Run()
{
    for (;;) {
        queued_.acquire();
        if (stop_)
            return;
        failed_ = file_->write(data_, size_) != size_;
        // The bytes go here, not on the receiving thread with the next block.
        block_ = QByteArray();
        written_.release();
    }
}
