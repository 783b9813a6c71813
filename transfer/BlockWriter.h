#pragma once

#include <QByteArray>
#include <QSemaphore>

#include <memory>

class QFile;
class QThread;

// Writes the blocks of a file being received on a thread of its own, one block at a time and in
// the order given, so the next block comes over the socket while the last one goes to disk. The
// file must stay open, and untouched by anyone else, until Wait has returned.
class BlockWriter
{
public:
    BlockWriter();
    // Waits for the block in flight and ends the thread.
    ~BlockWriter();

    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    // Starts writing size bytes at data, which lie in block, to file; block goes with the write and
    // is released once it is done. The block before must have been waited for.
    void Write(QFile* file, QByteArray block, const char* data, int size);
    // Waits for the block in flight, if any. False when it was not written whole (the file's
    // errorString says why); a failure is told once.
    bool Wait();

private:
    void Run();

    // The block in flight goes to the thread with a release of queued_ and comes back with one of
    // written_: one wakeup each way at most, none when the other side is not waiting yet.
    QSemaphore queued_;
    QSemaphore written_;
    QFile* file_ = nullptr;
    QByteArray block_;
    const char* data_ = nullptr;
    int size_ = 0;
    bool failed_ = false;
    bool stop_ = false;
    bool busy_ = false;
    // Started with the first block, from the receiving thread, and never for a side that sends.
    std::unique_ptr<QThread> thread_;
};
