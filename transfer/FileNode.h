#pragma once

#include <QString>

// One file or folder of a direct transfer.
struct FileNode
{
    // Walked node: the path up to and including the "/" before the name. Received node: the save
    // folder when the entry arrived (empty before acceptance).
    QString folderPart;
    QString name;
    // Bytes of a file as the file system reported them; 0 for anything else.
    qint64 size = 0;
    // A regular file; false for a folder or anything else.
    bool file = false;
    int id = 0;       // 1 and up
    int parentId = 0; // 0 at top level
    int depth = 0;    // 0 for a chosen path and for every received node
};
