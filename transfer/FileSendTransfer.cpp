#include "FileSendTransfer.h"

#include "FileTreeModel.h"
#include "FileTreeThread.h"
#include "P2P_Commands.h"

#include "common/foundation/Log.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <climits>

namespace {

const char kContext[] = "FileSendDlg";

} // namespace

FileSendTransfer::FileSendTransfer(QObject* parent)
    : FileTransfer(kContext, parent)
{}

FileSendTransfer::~FileSendTransfer()
{
    StopTreeThread();
}

void FileSendTransfer::ThreadTreeConstruct(const QStringList& paths, std::vector<FileHold> holds)
{
    if (treeThread_)
        return;
    holds_ = std::move(holds);
    treeThread_ = new FileTreeThread(this);
    treeThread_->SetPaths(&nodes_, paths);
    connect(treeThread_, &FileTreeThread::sig_FileTreeThreadFinish, this, &FileSendTransfer::OnFileTreeThreadFinish,
            Qt::QueuedConnection);
    treeThread_->start();
}

void FileSendTransfer::StopTreeThread()
{
    if (!treeThread_)
        return;
    treeThread_->Stop();
    delete treeThread_;
    treeThread_ = nullptr;
}

void FileSendTransfer::OnFileTreeThreadFinish()
{
    // The walk is over: the tree is the GUI thread's from here on.
    if (treeThread_)
        treeThread_->wait();
    treeBuilt_ = true;
    model_->BuildTree(nodes_.Nodes());
    emit sig_TreeBuilt();
    if (!IsCancelled())
        SendCommand(cmd_file_request);
}

void FileSendTransfer::HandleFrame(int command, const QByteArray& body)
{
    switch (command) {
    case cmd_file_list_next:
        if (!treeBuilt_ || listEnded_)
            return Unexpected(command, "list asked for outside the listing");
        return SendListChunk();
    case cmd_file_get:
        if (!listEnded_)
            return Unexpected(command, "file asked for before the list ended");
        return OnFileGet(body);
    case cmd_file_data:
        if (IsCancelled())
            return DropPreparedBlock();
        if (!file_)
            return Unexpected(command, "acknowledgement without a block");
        return SendBlock();
    case cmd_file_complete:
        if (!listEnded_)
            return Unexpected(command, "completion before the list ended");
        if (!IsDone() && !IsCancelled())
            SetComplete();
        return;
    case cmd_file_request_cancel:
        return OnPeerCancel();
    default:
        return Unexpected(command, "not a command of the receiver");
    }
}

void FileSendTransfer::SendListChunk()
{
    const QString chunk = chunker_.NextChunk(*model_);
    if (!chunk.isEmpty()) {
        SendCommand(cmd_file_list, chunk.toUtf8());
        return;
    }
    listEnded_ = true;
    SendCommand(cmd_file_list_end);
}

void FileSendTransfer::OnFileGet(const QByteArray& body)
{
    if (IsCancelled())
        return;
    CloseFileObject();
    DropPreparedBlock();
    qint64 id = 0;
    FileTreeWidgetItem* item =
        P2P_PacketCodec::ReadDigits(body, id) && id <= INT_MAX ? model_->ItemById(int(id)) : nullptr;
    if (!item || !item->IsFile())
        return Unexpected(cmd_file_get, "no file of that id was listed");
    current_ = item;
    // The speed counts from the first file asked for, as the receiver's does: the time the
    // receiving member took to accept moved nothing.
    StartClock();
    file_ = std::make_unique<QFile>(item->FullPath());
    QString problem;
    // Blocks are read whole, straight from the file.
    if (!file_->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        problem = Text("file open error.") +
                  QStringLiteral("\nfile:%1\nerror:%2").arg(item->FullPath(), file_->errorString());
    else if (file_->size() != item->Size())
        problem = Text("file size error.") + QStringLiteral("\nfile:%1").arg(item->FullPath());
    ReleaseHold(item->FullPath()); // read from the open file from here on
    if (!problem.isEmpty()) {
        // The receiver keeps what it has under the temporary name and asks for the next file.
        CloseFileObject();
        emit sig_Message(problem);
        SendCommand(cmd_file_end);
        return;
    }
    SendBlock();
}

void FileSendTransfer::ReleaseHold(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    holds_.erase(std::remove_if(holds_.begin(), holds_.end(),
                                [&clean](const FileHold& hold) { return QDir::cleanPath(hold.Path()) == clean; }),
                 holds_.end());
}

void FileSendTransfer::SendBlock()
{
    if (!file_ || !current_)
        return DropPreparedBlock();
    if (!prepared_)
        PrepareBlock();
    prepared_ = false;
    if (preparedBytes_ > 0) {
        const QByteArray frame = std::move(preparedFrame_);
        preparedFrame_ = QByteArray();
        const QFile* sending = file_.get();
        // A socket that takes nothing more reports its end through its error signal.
        if (!SendFrame(frame))
            return;
        // A send on the relay's socket may hand in the peer's frames, or the end of the
        // connection, before it returns: either may have ended the transfer and closed the file.
        if (file_.get() != sending || IsCancelled())
            return;
        CountBytes(preparedBytes_);
        // The acknowledgement takes a round trip: the next block is ready when it comes.
        PrepareBlock();
        return;
    }
    if (file_->atEnd() || file_->pos() >= current_->Size()) {
        SetItemComplete();
        CloseFileObject();
        SendCommand(cmd_file_end);
        return;
    }
    Fail(Text("file read error.") +
         QStringLiteral("\nfile:%1\nerror:%2").arg(current_->FullPath(), file_->errorString()));
}

void FileSendTransfer::PrepareBlock()
{
    const QByteArray block = file_->read(BlockSize);
    preparedBytes_ = block.size();
    preparedFrame_.clear();
    prepared_ = true;
    if (block.isEmpty())
        return;
    QByteArray command;
    P2P_PacketCodec::CommandBytes(command, cmd_file_data);
    codec_.Pack(command, block, preparedFrame_);
}

void FileSendTransfer::DropPreparedBlock()
{
    prepared_ = false;
    preparedBytes_ = 0;
    preparedFrame_ = QByteArray();
}
