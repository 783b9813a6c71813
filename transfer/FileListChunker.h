#pragma once

#include "P2P_PacketCodec.h"

#include <QString>

class FileTreeModel;

// Cuts the sender's file list into the bodies of list frames, along the tree list's list cursor:
// whole entries in id order until a chunk is longer than ChunkCharacters. Names of multibyte
// characters could take such a chunk past what a frame carries, so an entry that would take the
// chunk's UTF-8 size past the frame's body limit starts the next chunk instead.
class FileListChunker
{
public:
    static constexpr int ChunkCharacters = 65536;

    explicit FileListChunker(int maxChunkBytes = P2P_PacketCodec::MaxBodySize);

    // The next chunk; empty when every entry has been handed out.
    QString NextChunk(FileTreeModel& tree);

private:
    int maxChunkBytes_;
    QString pending_; // the entry that did not fit the previous chunk
    int pendingBytes_ = 0;
};
