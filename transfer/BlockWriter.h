#pragma once

#include <QByteArray>
#include <QThreadPool>

#include <atomic>

class QFile;

// Writes the blocks of a file being received on a thread of its own, one block at a time and in
// the order given, so the next block comes over the socket while the last one goes to disk. The
// file must stay open, and untouched by anyone else, until Wait has returned.
class BlockWriter
{
public:
    BlockWriter();
    // Waits for the block in flight.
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
    QThreadPool thread_;
    bool busy_ = false;
    std::atomic<bool> failed_{false};
};
