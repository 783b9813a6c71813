#pragma once

#include "api/ItemRecords.h"
#include "platform/FileShell.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Records what would have been handed to the desktop instead of launching anything.
class RecordingShell : public FileShell
{
public:
    RecordingShell() { FileShell::Replace(this); }
    ~RecordingShell() override { FileShell::Replace(nullptr); }
    bool OpenFile(const QString& path, QObject*, const DesktopOpener::Failed&) override
    {
        opened << path;
        return true;
    }
    bool OpenFolder(const QString& folder, QObject*, const DesktopOpener::Failed&) override
    {
        folders << folder;
        return true;
    }
    bool ShowInFolder(const QString& path, QObject*, const DesktopOpener::Failed&) override
    {
        shown << path;
        return true;
    }

    QStringList opened;
    QStringList folders;
    QStringList shown;
};

// A file of a message in the test team, stored with the loopback service's file server.
file_info StoreMessageFile(const QString& id, quint64 msg, const QByteArray& content, quint64 owner,
                           const QString& name);
// The file's record without storing anything (the file server answers 404).
file_info MessageFileRecord(const QString& id, quint64 msg, quint64 owner, const QString& name, qint64 size);
// The names in a folder, sorted.
QStringList FolderNames(const QString& folder);
QByteArray FileBytes(const QString& path);
