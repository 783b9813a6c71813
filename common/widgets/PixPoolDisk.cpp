#include "PixPool.h"

#include "common/foundation/ByteScrambler.h"
#include "common/foundation/FolderHelpers.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The pool's own seed of the byte scrambler, the same both ways.
constexpr int CacheScrambleKey = 0x5c;
// The longest file name the file systems of the cache take, in bytes.
constexpr int MaxFileNameBytes = 255;

// PNG keeps every pixel and the transparency; JPG is the fallback for pictures PNG refuses.
QByteArray Encode(const QPixmap& pixmap)
{
    for (const char* format : {"PNG", "JPG"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (pixmap.save(&buffer, format, format[0] == 'J' ? 100 : -1))
            return bytes;
    }
    return QByteArray();
}

} // namespace

QString PixPool::CacheFilePath(const QString& key)
{
    // The key percent-encoded except letters, digits and "-._~"; a name too long for the file
    // system, or one that would name a folder, becomes the key's SHA-256.
    QByteArray name = key.toUtf8().toPercentEncoding();
    if (name.size() > MaxFileNameBytes || name == "." || name == "..")
        name = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return GetThumbCacheDir() + QLatin1Char('/') + QString::fromLatin1(name);
}

bool PixPool::FileExists(const QString& path)
{
    return QFileInfo::exists(path);
}

QPixmap PixPool::LoadPixmapFile(const QString& path)
{
    QPixmap pixmap;
    ReadCacheFile(path, pixmap);
    return pixmap;
}

bool PixPool::ReadCacheFile(const QString& path, QPixmap& pixmap)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray scrambled = file.readAll();
    QByteArray encoded;
    UnscrambleBytes(encoded, scrambled, scrambled.size(), CacheScrambleKey);
    pixmap = QPixmap();
    pixmap.loadFromData(encoded);
    return true;
}

bool PixPool::WriteCacheFile(const QString& path, const QPixmap& pixmap)
{
    const QByteArray encoded = Encode(pixmap);
    if (encoded.isEmpty())
        return false;
    QByteArray scrambled;
    ScrambleBytes(scrambled, encoded, encoded.size(), CacheScrambleKey);
    // Written aside and renamed into place, so a reader never sees half a picture.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(scrambled);
    return file.commit();
}

void PixPool::ReplaceCacheFile(const QString& path, const QPixmap& pixmap)
{
    if (path.isEmpty() || pixmap.isNull())
        return;
    if (QFile::remove(path))
        WriteCacheFile(path, pixmap);
}
