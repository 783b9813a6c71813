#include "PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsOwnPrivateDir(const QByteArray& path)
{
    struct stat st;
    return !path.isEmpty() && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

// Opens (creating when missing) the folder name inside the open folder parent, never through a
// symbolic link, and makes sure it is ours and private. Returns the new descriptor or -1.
int OpenPrivateChild(int parent, const QByteArray& name)
{
    if (::mkdirat(parent, name.constData(), 0700) != 0 && errno != EEXIST)
        return -1;
    const int fd = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || ((st.st_mode & 0777) != 0700 && ::fchmod(fd, 0700) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QString PrivateBaseDir()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (IsOwnPrivateDir(runtime))
        return QDir::cleanPath(QString::fromLocal8Bit(runtime));
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
}

QString PrivateFolderPath(const QString& relative)
{
    return PrivateBaseDir() + QLatin1Char('/') + relative;
}

QString EnsurePrivateFolder(const QString& relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return QString();
    }
    const QString base = PrivateBaseDir();
    if (!QDir().mkpath(base))
        return QString();
    int fd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const QString& part : parts) {
        if (fd < 0)
            break;
        const int child = OpenPrivateChild(fd, QFile::encodeName(part));
        ::close(fd);
        fd = child;
    }
    if (fd < 0)
        return QString();
    ::close(fd);
    return base + QLatin1Char('/') + relative;
}
