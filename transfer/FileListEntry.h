#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// One file or folder of the file list that a sender announces: "?" and "name|size|file|id|parent",
// fields not escaped, entries concatenated without terminator.
struct FileListEntry
{
    QString name;
    qint64 size = 0;
    bool file = false;
    int id = 0;
    int parentId = 0;

    // The entry as it goes on the wire.
    QString Format() const;

    // Reads the entries of one chunk (UTF-8). A part that does not split into exactly five fields,
    // or whose node id is not 1 or more, is skipped; other fields that are not numbers read as 0,
    // sizes outside 0 .. 2^63-1 too. Names are cleaned (CleanNodeName); one that cannot be made safe
    // refuses the whole chunk: false, no entries, error names it and says why.
    static bool ParseChunk(const QByteArray& body, QVector<FileListEntry>& entries, QString& error);
};
