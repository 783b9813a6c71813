#include "FileListChunker.h"

#include "FileTreeModel.h"

FileListChunker::FileListChunker(int maxChunkBytes)
    : maxChunkBytes_(maxChunkBytes)
{}

QString FileListChunker::NextChunk(FileTreeModel& tree)
{
    QString chunk = pending_;
    int bytes = pendingBytes_;
    pending_.clear();
    pendingBytes_ = 0;
    while (chunk.size() <= ChunkCharacters) {
        const FileTreeWidgetItem* item = tree.NextListItem();
        if (!item)
            break;
        const QString entry = item->ListEntry().Format();
        const int entryBytes = entry.toUtf8().size();
        if (!chunk.isEmpty() && bytes + entryBytes > maxChunkBytes_) {
            pending_ = entry;
            pendingBytes_ = entryBytes;
            break;
        }
        chunk += entry;
        bytes += entryBytes;
    }
    return chunk;
}
