#include "Logger.h"

#include "platform/PrivateFolder.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QMutexLocker>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char LogFileName[] = "Norvane.log";

int OpenForAppend(const QByteArray& path)
{
    return ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

} // namespace

QString Logger::LinePrefix()
{
    const qint64 pid = QCoreApplication::instance() ? QCoreApplication::applicationPid() : 0;
    // "[yyyy-MM-dd hh:mm:ss.zzz](P:<pid>)", formatted by hand: the locale-aware formatter would
    // cost more than the rest of the line.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    char text[64];
    const int length =
        std::snprintf(text, sizeof text, "[%04d-%02d-%02d %02d:%02d:%02d.%03d](P:%lld)", d.year(), d.month(), d.day(),
                      t.hour(), t.minute(), t.second(), t.msec(), static_cast<long long>(pid));
    return QString::fromLatin1(text, qBound(0, length, int(sizeof text) - 1));
}

QString Logger::SettingsKeyPath()
{
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\Larkspin\\%1\\FuncTrace")
        .arg(QCoreApplication::applicationName());
}

QString Logger::FolderName()
{
    return QCoreApplication::applicationName();
}

QString Logger::FilePath()
{
    return PrivateFolderPath(FolderName()) + QLatin1Char('/') + QLatin1String(LogFileName);
}

void Logger::LoadSettings()
{
    const auto key = OpenRegistryKey(SettingsKeyPath());
    bool ok = false;
    const int trace = key->value(QStringLiteral("trace")).toInt(&ok);
    const int output = key->value(QStringLiteral("output")).toInt();
    output_.store(output == 1, std::memory_order_relaxed);
    threshold_.store(ok ? trace : 0, std::memory_order_relaxed);
}

void Logger::SetTraceLevel(int level)
{
    {
        const auto key = OpenRegistryKey(SettingsKeyPath());
        key->setValue(QStringLiteral("trace"), level);
    }
    LoadSettings();
}

void Logger::Write(int level, const QString& tag, const char* format, va_list args)
{
    if (!IsEnabled(level))
        return;
    const QString message = QString::vasprintf(format, args);
    QMutexLocker lock(&mutex_);
    const QString line = QStringLiteral("%1 %2 :").arg(LinePrefix(), tag) + QLatin1Char(' ') + message;
    AppendToFile(line.toUtf8() + "\r\n");
    if (output_.load(std::memory_order_relaxed))
        qDebug().noquote() << line;
}

void Logger::AppendToFile(const QByteArray& line)
{
    const QString folder = FolderName();
    if (folder != checkedFolder_) {
        if (EnsurePrivateFolder(folder).isEmpty())
            return;
        checkedFolder_ = folder;
    }
    const QByteArray path = QFile::encodeName(FilePath());
    struct stat st;
    if (::lstat(path.constData(), &st) == 0 && st.st_size > MaxFileSize)
        ::unlink(path.constData());
    int fd = OpenForAppend(path);
    if (fd < 0 && errno == ENOENT && !EnsurePrivateFolder(folder).isEmpty())
        fd = OpenForAppend(path);
    if (fd < 0)
        return;
    // One write per line: lines of the program and of the API library never interleave.
    ssize_t written = ::write(fd, line.constData(), size_t(line.size()));
    Q_UNUSED(written);
    ::close(fd);
}
