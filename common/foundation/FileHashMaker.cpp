/*
 * Computes MD5 digests by feeding files block by block into a hash, using one buffer per file.
 */
#include "FileHashMaker.h"

#include <QCryptographicHash>
#include <QFile>

FileHashMaker::FileHashMaker(QObject* parent)
    : QObject(parent)
{}

QString FileHashMaker::GetFileMd5(const QString& path)
{
    if (path.isEmpty())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return QString();

    QCryptographicHash hash(QCryptographicHash::Md5);
    QByteArray block(kBlockBytes, Qt::Uninitialized);
    for (;;) {
        // A file of 600000 bytes arrives as 262144, 262144 and 75712 bytes; only the n bytes just
        // read are hashed, as the rest of the block is stale.
        const qint64 n = file.read(block.data(), block.size());
        if (n < 0)
            return QString(); // a read error must not pass as the digest of a shorter file
        if (n == 0)
            break;
        hash.addData(block.constData(), int(n));
    }
    return QString::fromLatin1(hash.result().toHex());
}

void FileHashMaker::GetFilesMd5(const QStringList& paths, QList<QPair<QString, QString>>& results)
{
    // A file without a digest still gets its entry, with an empty string, so the new entries match
    // paths one to one.
    for (const QString& path : paths)
        results.append(qMakePair(path, GetFileMd5(path)));
}
