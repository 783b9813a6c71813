#include "ProcessList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

QString ProcessList::ExecutablePath(pid_t pid)
{
    char target[PATH_MAX];
    const QByteArray link = QByteArray("/proc/") + QByteArray::number(pid) + "/exe";
    const ssize_t length = readlink(link.constData(), target, sizeof(target) - 1);
    if (length <= 0)
        return QString();
    return QFile::decodeName(QByteArray(target, int(length)));
}

QVector<ProcessEntry> ProcessList::Snapshot()
{
    QVector<ProcessEntry> entries;
    QDir proc(QStringLiteral("/proc"));
    if (!proc.exists()) {
        lastError_ = EnumerationFailed;
        return entries;
    }
    lastError_ = NoError;
    const QStringList names = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& folder : names) {
        bool isPid = false;
        const long pid = folder.toLong(&isPid);
        if (!isPid || pid <= 0)
            continue;
        ProcessEntry entry;
        entry.pid = pid_t(pid);
        const QString exe = ExecutablePath(entry.pid);
        if (!exe.isEmpty()) {
            entry.name = QFileInfo(exe).fileName();
        } else {
            QFile comm(proc.filePath(folder + QStringLiteral("/comm")));
            if (!comm.open(QIODevice::ReadOnly))
                continue; // ended meanwhile
            entry.name = QString::fromUtf8(comm.readAll()).trimmed();
        }
        entries.append(entry);
    }
    return entries;
}
