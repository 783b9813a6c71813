#pragma once

#include "FileListEntry.h"

#include <QString>

#include <memory>
#include <vector>

// One row of the tree list of a transfer: a file or folder with the node id the protocol uses,
// the bytes moved so far and its progress text. Owned by its FileTreeModel.
class FileTreeWidgetItem
{
public:
    FileTreeWidgetItem(const FileTreeWidgetItem&) = delete;
    FileTreeWidgetItem& operator=(const FileTreeWidgetItem&) = delete;

    const QString& FullPath() const { return fullPath_; }
    // The text of the File column.
    const QString& Name() const { return name_; }
    qint64 Size() const { return size_; }
    qint64 Transferred() const { return transferred_; }
    void SetTransferred(qint64 bytes) { transferred_ = bytes; }
    bool IsFile() const { return file_; }
    int Id() const { return id_; }
    int ParentId() const { return parentId_; }
    FileTreeWidgetItem* Parent() const { return parent_; }
    // The text of the Progress column; empty for a folder.
    const QString& ProgressText() const { return progress_; }
    // The item as an entry of the sender's file list.
    FileListEntry ListEntry() const;

private:
    friend class FileTreeModel;
    FileTreeWidgetItem(FileTreeWidgetItem* parent, int row, bool file, const QString& name, const QString& fullPath,
                       qint64 size, int id);

    QString fullPath_;
    qint64 size_;
    qint64 transferred_ = 0;
    bool file_;
    int id_;
    int parentId_;
    QString name_;
    QString progress_;
    FileTreeWidgetItem* parent_;
    int row_; // in the parent's children, or among the top-level items
    std::vector<std::unique_ptr<FileTreeWidgetItem>> children_;
};

// The item's name below the names of its ancestors, joined by "/" ("Docs/A/x.txt").
QString GetItemRelativePath(const FileTreeWidgetItem* item);
