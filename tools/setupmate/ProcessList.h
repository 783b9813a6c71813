#pragma once

#include <QString>
#include <QVector>

#include <sys/types.h>

// One running process: its id and its image name (the file name of its executable).
struct ProcessEntry
{
    pid_t pid = 0;
    QString name;
};

// The running processes, read from /proc. A process whose executable cannot be read (another user's,
// a kernel thread) is listed under the name the kernel gives it.
class ProcessList
{
public:
    enum Error
    {
        NoError = 0,
        EnumerationFailed = 4,
    };

    QVector<ProcessEntry> Snapshot();
    Error LastError() const { return lastError_; }

    // The executable of the process, as the kernel names it; empty when it cannot be read.
    static QString ExecutablePath(pid_t pid);

private:
    Error lastError_ = NoError;
};
