#pragma once

#include "FileListChunker.h"
#include "FileTransfer.h"

#include "common/foundation/FileHold.h"

#include <QStringList>

class FileTreeThread;

// The sending side of a transfer: walks the chosen paths on a worker thread, announces the
// transfer, hands out the file list in chunks and sends each asked-for file in acknowledged blocks.
class FileSendTransfer : public FileTransfer
{
    Q_OBJECT
public:
    explicit FileSendTransfer(QObject* parent = nullptr);
    // Stops a running walk and waits for it before the tree it writes goes.
    ~FileSendTransfer() override;

    // Starts walking the paths; the transfer is announced once the walk is done. Each hold is kept
    // until its file is open for sending (or the transfer ends).
    void ThreadTreeConstruct(const QStringList& paths, std::vector<FileHold> holds = {});
    // The walk has finished.
    bool IsTreeBuilt() const { return treeBuilt_; }
    // Stops a running walk and waits until it has.
    void StopTreeThread();

signals:
    void sig_TreeBuilt();

protected:
    void HandleFrame(int command, const QByteArray& body) override;

private slots:
    void OnFileTreeThreadFinish();

private:
    void SendListChunk();
    void OnFileGet(const QByteArray& body);
    void SendBlock();
    // Reads and frames the block after the one just sent, while the receiver handles that one.
    void PrepareBlock();
    void DropPreparedBlock();

    void ReleaseHold(const QString& path);

    FileTreeThread* treeThread_ = nullptr;
    std::vector<FileHold> holds_;
    FileListChunker chunker_;
    bool treeBuilt_ = false;
    bool listEnded_ = false;
    // The next block of the open file, framed; prepared_ with no bytes: the read found nothing.
    bool prepared_ = false;
    int preparedBytes_ = 0;
    QByteArray preparedFrame_;
};
