#pragma once

#include "FileNode.h"

#include <QMap>

// The files and folders of one transfer, keyed and ordered by node id. The sender fills it by
// walking the chosen paths, the receiver from the sender's file list.
class FileNodeTree
{
public:
    // Adds the path and, for a folder that is not a symbolic link, everything below it that is
    // neither hidden nor a system entry, in pre-order: a folder's sub-folders with all their
    // content first, then its files. Ids continue from the last one. Stops early when the thread
    // it runs on is asked to stop.
    void AddPath(const QString& path, int parentId, int depth);
    // Inserts a received node under its id with depth 0, replacing a node of that id.
    void AddNode(const QString& folderPart, const QString& name, qint64 size, bool file, int parentId, int id);
    // One line per node in id order: four spaces per level, the name, a folder's in brackets.
    QString MakeListing() const;

    const QMap<int, FileNode>& Nodes() const { return nodes_; }
    // Of all nodes; never overflows.
    qint64 TotalSize() const { return totalSize_; }
    int LastId() const { return lastId_; }

private:
    void Insert(const FileNode& node);
    void AddEntries(const QString& folder, int filter, int parentId, int depth);

    qint64 totalSize_ = 0;
    QMap<int, FileNode> nodes_;
    int lastId_ = 0;
};
