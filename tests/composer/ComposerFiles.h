#pragma once

#include "api/ItemRecords.h"

#include <QDir>
#include <QFile>

// Files the attachment tests put on the list: a local file of some bytes, a stored file's record.
inline QString MakeTestFile(const QString& folder, const QString& name, int size)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(size, 'x'));
    return path;
}

inline file_info CloudFile(const QString& id, const QString& name, quint64 owner = 1004)
{
    file_info file;
    file.id = id;
    file.name = name;
    file.owner = owner;
    file.type = 1;
    file.size = 100;
    return file;
}
