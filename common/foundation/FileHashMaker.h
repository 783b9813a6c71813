#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

// MD5 digests of files as 32 lower-case hexadecimal digits. The file is read in blocks, so memory use
// does not grow with its size.
class FileHashMaker : public QObject
{
    Q_OBJECT

public:
    explicit FileHashMaker(QObject* parent = nullptr);

    // Empty when the path is empty, the file cannot be read, or it is empty.
    static QString GetFileMd5(const QString& path);
    // Appends (path, digest) for each path in order; the list is not cleared first.
    static void GetFilesMd5(const QStringList& paths, QList<QPair<QString, QString>>& results);

    static constexpr qint64 kBlockBytes = 1 << 18;
};
