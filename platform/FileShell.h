#pragma once

#include "ReplaceableSource.h"

#include <QString>

// Hands local files and folders to the desktop: the member's default application, the file
// manager (GUI thread only). Tests replace it so that nothing is launched.
class FileShell : public ReplaceableSource<FileShell>
{
public:
    virtual ~FileShell() = default;
    // Opens the file with the application the desktop associates with its type.
    virtual bool OpenFile(const QString& path) = 0;
    virtual bool OpenFolder(const QString& folder) = 0;
    // The file manager with the file selected when it offers that, else the file's folder.
    virtual bool ShowInFolder(const QString& path) = 0;

    static FileShell& Current();
};
