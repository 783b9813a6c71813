#include "FileRecvTransfer.h"

#include "FileListEntry.h"
#include "FileTreeModel.h"
#include "P2P_Commands.h"
#include "ReceivedPath.h"

#include "common/foundation/FileNameHelpers.h"
#include "common/foundation/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <utility>

namespace {

const char kContext[] = "FileRecvDlg";

} // namespace

FileRecvTransfer::FileRecvTransfer(QObject* parent)
    : FileTransfer(kContext, parent)
{}

bool FileRecvTransfer::Accept(const QString& folder, QString& error)
{
    if (!IsAwaitingAcceptance()) {
        error = Text("The transfer cannot be accepted now.");
        return false;
    }
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isWritable()) {
        error = Text("The folder does not have write permissions.");
        return false;
    }
    const QStorageInfo volume(info.absoluteFilePath());
    if (volume.isValid() && volume.bytesAvailable() >= 0 && volume.bytesAvailable() < BytesTotal()) {
        error = Text("There is not enough free space in the folder.");
        return false;
    }
    saveFolder_ = info.canonicalFilePath();
    accepted_ = true;
    NextFile();
    return true;
}

void FileRecvTransfer::HandleFrame(int command, const QByteArray& body)
{
    switch (command) {
    case cmd_file_request:
        if (requested_)
            return Unexpected(command, "second request");
        requested_ = true;
        SendCommand(cmd_file_list_next);
        return;
    case cmd_file_list:
        if (!requested_ || listEnded_)
            return Unexpected(command, "list outside the listing");
        return OnFileList(body);
    case cmd_file_list_end:
        if (!requested_ || listEnded_)
            return Unexpected(command, "list end outside the listing");
        listEnded_ = true;
        WriteLog(2, QStringLiteral("FileRecvDlg::OnSocketRecv"), "OnSocketRecv ConstructTree in [%d]",
                 nodes_.Nodes().size());
        model_->BuildTree(nodes_.Nodes());
        emit sig_ListReceived();
        return;
    case cmd_file_data:
        return OnFileData(body);
    case cmd_file_end:
        return OnFileEnd();
    case cmd_file_request_cancel:
        return OnPeerCancel();
    default:
        return Unexpected(command, "not a command of the sender");
    }
}

void FileRecvTransfer::OnFileList(const QByteArray& body)
{
    QVector<FileListEntry> entries;
    QString error;
    if (!FileListEntry::ParseChunk(body, entries, error)) {
        WriteLog(1, QString::fromLatin1(LogTag()), "[ERROR] refused list entry %ls", error.utf16());
        return Fail(Text("The transfer was refused: a listed name cannot be used safely.") + QLatin1Char('\n') + error);
    }
    int refused = 0;
    for (const FileListEntry& entry : qAsConst(entries)) {
        // Each node once, inside a folder listed before it: a second entry of an id would move
        // what was listed below the first.
        const auto parent = nodes_.Nodes().constFind(entry.parentId);
        const bool placed = entry.parentId == 0 || (parent != nodes_.Nodes().constEnd() && !parent->file);
        if (nodes_.Nodes().contains(entry.id) || !placed) {
            ++refused;
            continue;
        }
        nodes_.AddNode(QString(), entry.name, entry.size, entry.file, entry.parentId, entry.id);
    }
    if (refused > 0)
        WriteLog(1, QString::fromLatin1(LogTag()),
                 "[ERROR] %d list entries refused: an id listed before, or a parent that is no listed folder", refused);
    SendCommand(cmd_file_list_next);
}

void FileRecvTransfer::HandleFrameHead(int command, int bodySize)
{
    if (command == cmd_file_data)
        blockToWrite_ = AcknowledgeBlock(bodySize);
}

bool FileRecvTransfer::AcknowledgeBlock(int size)
{
    if (IsCancelled()) {
        // A block that was on its way when the transfer ended: acknowledged, never written.
        if (!IsDone() && socket_)
            SendCommand(cmd_file_data);
        return false;
    }
    if (!accepted_ || !file_ || !current_) {
        Unexpected(cmd_file_data, "a block that was not asked for");
        return false;
    }
    if (size <= 0 || size > BlockSize) {
        Unexpected(cmd_file_data, "a block of a size the sender never sends");
        return false;
    }
    if (size > current_->Size() - current_->Transferred()) {
        Unexpected(cmd_file_data, "more bytes than listed");
        return false;
    }
    // A block that then cannot be written still ends the transfer: the file keeps its temporary
    // name and the sender is told by the cancel.
    SendCommand(cmd_file_data);
    return true;
}

void FileRecvTransfer::OnFileData(const QByteArray& body)
{
    // A send on the relay's socket may hand in the peer's frames, or the end of the connection,
    // before it returns: either may have ended the transfer and closed the file, and the block
    // goes unwritten.
    if (!std::exchange(blockToWrite_, false) || !file_ || IsCancelled())
        return;
    const qint64 written = file_->write(body);
    if (written != body.size())
        return Fail(Text("file write error.") +
                    QStringLiteral("\nfile:%1\nerror:%2").arg(file_->fileName(), file_->errorString()));
    CountBytes(written);
}

void FileRecvTransfer::OnFileEnd()
{
    if (IsCancelled())
        return;
    if (!accepted_ || !file_ || !current_)
        return Unexpected(cmd_file_end, "a file end that was not asked for");
    const bool whole = current_->Transferred() == current_->Size();
    const bool flushed = file_->flush();
    CloseFileObject();
    if (whole && flushed) {
        const QString target = ItemPath();
        const QString unique = target.isEmpty() ? QString() : MakeUniqueFileName(target);
        if (!unique.isEmpty() && QFile::rename(temporaryPath_, unique))
            SetItemComplete();
        else
            emit sig_Message(Text("file rename error."));
    } else {
        WriteLog(1, QString::fromLatin1(LogTag()), "[ERROR] %lld of %lld bytes: kept as %ls", current_->Transferred(),
                 current_->Size(), temporaryPath_.utf16());
        shortFiles_ << ShortFileLine();
    }
    NextFile();
}

void FileRecvTransfer::NextFile()
{
    current_ = model_->NextReceiveItem();
    while (current_ && !current_->IsFile()) {
        if (!CreateItemFolder())
            return;
        current_ = model_->NextReceiveItem();
    }
    if (!current_) {
        // Nothing is left to ask for; a file that arrived short still fails the transfer.
        SendCommand(cmd_file_complete);
        if (shortFiles_.isEmpty())
            SetComplete();
        else
            EndWithMessage(Text("The transfer did not complete."));
        return;
    }
    if (!OpenReceiveFile())
        return;
    QByteArray id;
    P2P_PacketCodec::NumberBytes(id, current_->Id());
    SendCommand(cmd_file_get, id);
    StartClock();
}

QString FileRecvTransfer::ItemPath() const
{
    return PathUnderFolder(saveFolder_, GetItemRelativePath(current_));
}

bool FileRecvTransfer::CreateItemFolder()
{
    const QString path = ItemPath();
    if (path.isEmpty() || !QDir().mkpath(path)) {
        Fail(Text("file open error.") + QStringLiteral("\nfile:%1").arg(GetItemRelativePath(current_)));
        return false;
    }
    return true;
}

bool FileRecvTransfer::OpenReceiveFile()
{
    QString path = ItemPath();
    const QString folder = path.isEmpty() ? QString() : QFileInfo(path).path();
    // The folders are made first, then the path is resolved again: only then do the links of
    // every part exist to be checked.
    if (!folder.isEmpty() && QDir().mkpath(folder))
        path = ItemPath();
    if (path.isEmpty()) {
        Fail(Text("file open error.") + QStringLiteral("\nfile:%1").arg(GetItemRelativePath(current_)));
        return false;
    }
    temporaryPath_ = MakeNumberedFileName(path, QString::fromLatin1(TemporaryExtension));
    file_ = std::make_unique<QFile>(temporaryPath_);
    // A new file only: never one that appeared under that name meanwhile, nor through a link.
    // Blocks go to the file whole, as they arrive.
    if (!file_->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        const QString error = file_->errorString();
        file_.reset();
        Fail(Text("file open error.") + QStringLiteral("\nfile:%1\nerror:%2").arg(temporaryPath_, error));
        return false;
    }
    return true;
}

QString FileRecvTransfer::ShortFileLine() const
{
    return Text("%0: %1 of %2 bytes arrived; kept as %3")
        .replace(QStringLiteral("%0"), GetItemRelativePath(current_))
        .replace(QStringLiteral("%1"), QString::number(current_->Transferred()))
        .replace(QStringLiteral("%2"), QString::number(current_->Size()))
        .replace(QStringLiteral("%3"), QFileInfo(temporaryPath_).fileName());
}

QString FileRecvTransfer::MissingText() const
{
    QStringList lines = shortFiles_;
    if (file_ && current_ && current_->Transferred() < current_->Size())
        lines << ShortFileLine();
    if (lines.isEmpty())
        return QString();
    return QLatin1Char('\n') + Text("Not received whole:") + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}
