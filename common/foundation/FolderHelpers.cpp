#include "FolderHelpers.h"

#include "EditionConfig.h"
#include "TimeFormat.h"
#include "platform/ModuleInfo.h"
#include "platform/PrivateFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QString ProductName()
{
    const EditionConfig* edition = GetEditionConfig();
    return edition ? edition->GetProductName() : QCoreApplication::applicationName();
}

QString CacheDir(const QString& sub)
{
    const QString relative = sub.isEmpty() ? ProductName() : ProductName() + QLatin1Char('/') + sub;
    const QString path = EnsurePrivateFolder(relative);
    return path.isEmpty() ? PrivateFolderPath(relative) : path;
}

QString StandardDir(QStandardPaths::StandardLocation location, const char* ending)
{
    const QString path = QStandardPaths::writableLocation(location);
    return path.isEmpty() ? QDir::homePath() + QLatin1String(ending) : path;
}

} // namespace

QString GetCacheRootDir()
{
    return CacheDir(QString());
}

QString GetClipCacheDir()
{
    return CacheDir(QStringLiteral("clip"));
}

QString GetFileCacheDir()
{
    return CacheDir(QStringLiteral("file"));
}

QString GetIconCacheDir()
{
    return CacheDir(QStringLiteral("icon"));
}

QString GetImageCacheDir()
{
    return CacheDir(QStringLiteral("image"));
}

QString GetThumbCacheDir()
{
    return CacheDir(QStringLiteral("thumb"));
}

QString GetDocumentsDir()
{
    return StandardDir(QStandardPaths::DocumentsLocation, "/Documents");
}

QString DialogStartFolder(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

QString GetDownloadsDir()
{
    return StandardDir(QStandardPaths::DownloadLocation, "/Downloads");
}

QString GetPicturesDir()
{
    return StandardDir(QStandardPaths::PicturesLocation, "/Pictures");
}

QString GetVideosDir()
{
    return StandardDir(QStandardPaths::MoviesLocation, "/Videos");
}

void AppendSlashIfMissing(QString& path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
}

void EnsureParentDirExists(const QString& filePath)
{
    const int slash = filePath.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return;
    const QString folder = filePath.left(slash);
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
}

bool WriteFileIfChanged(const QString& filePath, const QByteArray& bytes)
{
    QFile existing(filePath);
    if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() && existing.readAll() == bytes)
        return true;
    existing.close();
    EnsureParentDirExists(filePath);
    QSaveFile file(filePath);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

qint64 DirectorySize(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink())
        return 0;
    qint64 total = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System |
                                                                 QDir::NoSymLinks | QDir::NoDotAndDotDot,
                                                             QDir::Unsorted);
    for (const QFileInfo& entry : entries)
        total += entry.isDir() ? DirectorySize(entry.absoluteFilePath()) : entry.size();
    return total;
}

bool IsDirectoryWritable(const QString& folder)
{
    QString probe = folder;
    AppendSlashIfMissing(probe);
    QFile file(probe + NewUuidText());
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.close();
    file.remove();
    return true;
}

QString GetModulePath()
{
    return ModuleInfo::Current().ModulePath();
}

QString GetModuleDir()
{
    const QString path = GetModulePath();
    return path.left(path.lastIndexOf(QLatin1Char('/')));
}

QString GetModuleFileNameOnly()
{
    const QString path = GetModulePath();
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}
