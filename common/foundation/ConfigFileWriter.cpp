#include "ConfigFileWriter.h"

#include "Log.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutexLocker>
#include <QSettings>
#include <QThreadPool>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the missing folders of path, each 0700.
void MakePrivateFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink() || info.isRoot())
        return;
    MakePrivateFolder(info.absolutePath());
    ::mkdir(QFile::encodeName(path).constData(), S_IRWXU);
}

// The file is created owner-only before Qt first writes it; Qt keeps the rights of an existing file.
void PrepareFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        return;
    MakePrivateFolder(info.absolutePath());
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::close(fd);
}

// Which file a path names and when it last changed; all zero when there is none.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};

    bool operator!=(const FileIdentity& other) const
    {
        return device != other.device || inode != other.inode || changed.tv_sec != other.changed.tv_sec ||
               changed.tv_nsec != other.changed.tv_nsec;
    }
};

FileIdentity IdentityOf(const QString& path)
{
    FileIdentity identity;
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        identity.device = info.st_dev;
        identity.inode = info.st_ino;
        identity.changed = info.st_ctim;
    }
    return identity;
}

// Qt's INI writer goes to a file of its own beside the settings file, which then takes its place:
// Qt shares one parsed copy of a file, under one lock, among all its settings objects in the
// process, and a store opened on the GUI thread would wait on it while the disk syncs.
bool WriteFile(const QString& path, const QVariantMap& values)
{
    const QString next = path + QStringLiteral(".next");
    // Writes of a file run one at a time, in the one program: a lock left there is a dead writer's.
    QFile::remove(next + QStringLiteral(".lock"));
    PrepareFile(next);
    const FileIdentity before = IdentityOf(next);
    bool written = false;
    {
        QSettings file(next, QSettings::IniFormat);
        file.clear();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            file.setValue(it.key(), it.value());
        file.sync();
        // A damaged file read at the start leaves a format error although the new one went
        // through, so the file itself tells: Qt replaces it when a write succeeds.
        written = file.status() == QSettings::NoError || IdentityOf(next) != before;
    }
    return written && ::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) == 0;
}

} // namespace

ConfigFileWriter::ConfigFileWriter(const QString& path)
    : path_(path)
{}

void ConfigFileWriter::Submit(const QVariantMap& values)
{
    {
        QMutexLocker lock(&mutex_);
        pending_ = values;
        ++submitted_;
    }
    // Once the application object is going, Qt has ended its pool: the last values are written on
    // this thread, as the program ends.
    if (QThreadPool* pool = QThreadPool::globalInstance())
        pool->start([self = shared_from_this()] { self->WriteLatest(); });
    else
        WriteLatest();
}

void ConfigFileWriter::WriteLatest()
{
    QMutexLocker turn(&turn_);
    QVariantMap values;
    quint64 generation = 0;
    {
        QMutexLocker lock(&mutex_);
        if (done_ == submitted_)
            return; // an earlier turn wrote these values already
        values = pending_;
        generation = submitted_;
    }
    const bool stored = WriteFile(path_, values);
    if (!stored)
        WriteLog(1, QStringLiteral("ConfigFileWriter::WriteLatest"),
                 "settings not written, they stay in memory [file:%ls]", qUtf16Printable(path_));
    QMutexLocker lock(&mutex_);
    done_ = generation;
    stored_ = stored;
    written_.wakeAll();
}

bool ConfigFileWriter::Wait(int boundMs)
{
    const QDeadlineTimer deadline(boundMs);
    QMutexLocker lock(&mutex_);
    while (done_ != submitted_) {
        if (!written_.wait(&mutex_, deadline))
            return false;
    }
    return stored_;
}

bool ConfigFileWriter::LastStored() const
{
    QMutexLocker lock(&mutex_);
    return stored_;
}

bool ConfigFileWriter::Unwritten(QVariantMap& values) const
{
    QMutexLocker lock(&mutex_);
    if (done_ == submitted_ && stored_)
        return false;
    values = pending_;
    return true;
}

std::shared_ptr<ConfigFileWriter> ConfigFileWriter::ForFile(const QString& path)
{
    static QMutex mutex;
    static QHash<QString, std::weak_ptr<ConfigFileWriter>> writers;
    QMutexLocker lock(&mutex);
    for (auto it = writers.begin(); it != writers.end();)
        it = it->expired() ? writers.erase(it) : std::next(it);
    std::shared_ptr<ConfigFileWriter> writer = writers.value(path).lock();
    if (!writer) {
        writer = std::make_shared<ConfigFileWriter>(path);
        writers.insert(path, writer);
    }
    return writer;
}
