#include "FileHold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FileHold::FileHold(const QString& path)
    : path_(path)
{
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ >= 0 && ::flock(fd_, LOCK_SH) != 0)
        Release();
}

FileHold::~FileHold()
{
    Release();
}

FileHold::FileHold(FileHold&& other) noexcept
    : path_(std::move(other.path_))
    , fd_(other.fd_)
{
    other.fd_ = -1;
}

FileHold& FileHold::operator=(FileHold&& other) noexcept
{
    if (this != &other) {
        Release();
        path_ = std::move(other.path_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void FileHold::Release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

std::vector<FileHold> HoldAgain(const std::vector<FileHold>& holds)
{
    std::vector<FileHold> again;
    again.reserve(holds.size());
    for (const FileHold& hold : holds)
        if (hold.IsHeld())
            again.emplace_back(hold.Path());
    return again;
}

namespace {

// Removes one file unless a hold is on it; the exclusive lock is taken on the file about to go, so
// a hold cannot begin between the test and the removal unnoticed.
bool RemoveUnlessHeld(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return ::unlink(name.constData()) == 0 || errno == ENOENT; // a link, or a file we may not read
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const bool removed = free && (::unlink(name.constData()) == 0 || errno == ENOENT);
    ::close(fd);
    return removed;
}

// An invalid time removes files of any age.
bool RemoveUnheldFilesBefore(const QString& folder, const QDateTime& before)
{
    bool emptied = true;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        if (entry.isDir() && !entry.isSymLink()) {
            const bool empty = RemoveUnheldFilesBefore(path, before);
            emptied = (empty && QDir().rmdir(path)) && emptied;
        } else if (before.isValid() && entry.lastModified() >= before) {
            emptied = false;
        } else {
            emptied = RemoveUnlessHeld(path) && emptied;
        }
    }
    return emptied;
}

} // namespace

bool RemoveUnheldFiles(const QString& folder)
{
    return RemoveUnheldFilesBefore(folder, QDateTime());
}

void RemoveEarlierUnheldFilesInBackground(const QString& folder)
{
    QThreadPool::globalInstance()->start(
        [folder, before = QDateTime::currentDateTimeUtc()] { RemoveUnheldFilesBefore(folder, before); });
}
