/*
 * Sets up the application and runs the three test classes, or does one of two small writing jobs
 * when the matching environment variable is set. The helpers look at files from outside the
 * settings code, through raw bytes, stat calls and inotify.
 */
#include "ConfigTests.h"

#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/foundation/Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint64 Inode(const QString& path)
{
    struct stat info = {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
}

QString LogText()
{
    return QString::fromUtf8(ReadFileBytes(Logger::FilePath()));
}

QStringList FilesHolding(const QString& needle)
{
    const QByteArray utf8 = needle.toUtf8();
    // Two bytes for each UTF-16 unit, in the machine's own byte order.
    const QByteArray utf16(reinterpret_cast<const char*>(needle.utf16()), needle.size() * 2);
    QStringList found;
    // Hidden entries are included because settings usually live in dot folders such as .config.
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray bytes = ReadFileBytes(path);
        if (bytes.contains(utf8) || bytes.contains(utf16))
            found << path;
    }
    return found;
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QVariant RawValue(const QString& path, const QString& key)
{
    return QSettings(path, QSettings::IniFormat).value(key);
}

int FileMode(const QString& path)
{
    // lstat looks at a link itself, not at its target. The mask drops the file type: 0100600
    // becomes 0600.
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

FileReplacements::FileReplacements(const QString& path)
    : name_(QFile::encodeName(QFileInfo(path).fileName()))
    , fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    // The folder is watched, not the file, because a watch on the file would stay with the old
    // inode after a rename.
    if (fd_ >= 0 &&
        inotify_add_watch(fd_, QFile::encodeName(QFileInfo(path).absolutePath()).constData(), IN_MOVED_TO) < 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FileReplacements::~FileReplacements()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int FileReplacements::Count()
{
    alignas(inotify_event) char buffer[4096];
    ssize_t length = 0;
    // The descriptor does not block, so read() returns -1 once the queue is empty and the loop
    // ends. count_ keeps the total across calls.
    while (fd_ >= 0 && (length = ::read(fd_, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && name_ == event->name)
                ++count_;
            // Events vary in size: len covers the name with its padding.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return count_;
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    QCoreApplication app(argc, argv);
    // Qt derives settings paths from these two names, so they are set before any configuration is
    // created.
    QCoreApplication::setApplicationName(QStringLiteral("PALVEX"));
    QCoreApplication::setOrganizationName(QStringLiteral("QUORLIND"));
    CreateEditionConfig();
    SetLogTraceLevel(2);
    if (qEnvironmentVariableIsSet(kConfigWriterVariable))
        RunConfigWriter();
    if (qEnvironmentVariableIsSet(kConfigExitVariable)) {
        WriteBeforeExit();
        return 0;
    }
    // The exit code is the sum of the three results, so it is 0 when each of them is 0.
    return RunAesCryptoTests(argc, argv) + RunGlobalConfigTests(argc, argv) + RunUserConfigTests(argc, argv);
}
