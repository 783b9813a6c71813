#pragma once

#include "DesktopOpener.h"
#include "ReplaceableSource.h"

#include <QString>

// Hands local files and folders to the desktop: the member's default application, the file
// manager (GUI thread only), through the desktop's opener: failed runs when the opener found no
// program for it (see DesktopOpener). Tests replace it so that nothing is launched.
class FileShell : public ReplaceableSource<FileShell>
{
public:
    virtual ~FileShell() = default;
    // Opens the file with the application the desktop associates with its type.
    virtual bool OpenFile(const QString& path, QObject* context, const DesktopOpener::Failed& failed) = 0;
    virtual bool OpenFolder(const QString& folder, QObject* context, const DesktopOpener::Failed& failed) = 0;
    // The file manager with the file selected when it offers that, else the file's folder.
    virtual bool ShowInFolder(const QString& path, QObject* context, const DesktopOpener::Failed& failed) = 0;

    static FileShell& Current();
};
