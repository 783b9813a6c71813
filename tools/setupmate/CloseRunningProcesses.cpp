#include "CloseRunningProcesses.h"

#include "ProcessList.h"

#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace RunningProcesses {

namespace {

// A handle on one process: signals sent through it reach that process, never one that got its id
// after it ended.
class ProcessHandle
{
public:
    explicit ProcessHandle(pid_t pid)
        : fd_(int(syscall(SYS_pidfd_open, pid, 0)))
    {}
    ~ProcessHandle()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    bool Signal(int signal) const { return syscall(SYS_pidfd_send_signal, fd_, signal, nullptr, 0) == 0; }
    // True when the process ended within ms.
    bool WaitForEnd(int ms) const
    {
        pollfd wait{fd_, POLLIN, 0};
        int ready = 0;
        do {
            ready = poll(&wait, 1, ms);
        } while (ready < 0 && errno == EINTR);
        return ready > 0;
    }

private:
    int fd_;
};

} // namespace

int CloseWaitMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("SETUPMATE_CLOSE_WAIT_MS", &ok);
    return ok && ms >= 0 ? ms : kCloseWaitMs;
}

QString GetFileNamePart(const QString& path)
{
    int separator = path.lastIndexOf(QLatin1Char('\\'));
    if (separator < 0)
        separator = path.lastIndexOf(QLatin1Char('/'));
    if (separator < 0 || separator == path.size() - 1)
        return path;
    return path.mid(separator + 1);
}

bool CloseRunningProcesses(const QString& name, const QString& fullPath)
{
    if (name.isEmpty())
        return false;
    ProcessList list;
    const QVector<ProcessEntry> entries = list.Snapshot();
    const QString wanted = name.toUpper();
    // The kernel names executables by their real path.
    const QString canonical = QFileInfo(fullPath).canonicalFilePath();
    const QString target = canonical.isEmpty() ? fullPath : canonical;
    bool found = false;
    for (const ProcessEntry& entry : entries) {
        if (entry.pid == getpid() || !entry.name.toUpper().contains(wanted))
            continue;
        const ProcessHandle process(entry.pid);
        if (!process.IsOpen())
            continue;
        // Only an instance of this very executable is closed; one that cannot be told apart is spared.
        // An installer replaces the file before it closes the program: the kernel then names the
        // running one's executable "<path> (deleted)".
        const QString executable = ProcessList::ExecutablePath(entry.pid);
        if (executable != target && executable != target + QLatin1String(" (deleted)"))
            continue;
        if (!process.Signal(SIGTERM))
            continue;
        if (!process.WaitForEnd(CloseWaitMs()))
            process.Signal(SIGKILL);
        found = true;
    }
    return found;
}

} // namespace RunningProcesses
