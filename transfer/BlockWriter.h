#pragma once

#include <QByteArray>
#include <QSemaphore>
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
    // Released by each write when it is done. The pool's own waitForDone would end its thread
    // every time, and a thread started for every block costs more than the write it saves.
    QSemaphore written_;
    std::atomic<bool> failed_{false};
    bool busy_ = false;
    // Last, so that it goes first: its thread has returned before the rest goes.
    QThreadPool thread_;
};
