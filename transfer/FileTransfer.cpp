#include "FileTransfer.h"

#include "FileTreeModel.h"
#include "P2P_Commands.h"
#include "P2P_SessionWidget.h"
#include "SessionTag.h"

#include "common/foundation/Log.h"

#include <QCoreApplication>
#include <QFile>

#include <limits>

FileTransfer::FileTransfer(const char* context, QObject* parent)
    : QObject(parent)
    , model_(new FileTreeModel(this))
    , context_(context)
    , logTag_(QByteArray(context) + "::OnSocketRecv")
{}

FileTransfer::~FileTransfer()
{
    if (unexpectedFrames_ > 1)
        WriteLog(1, QString::fromLatin1(logTag_), "[ERROR] %s socket recv error. [%d unexpected frames in all]",
                 context_, unexpectedFrames_);
    CloseFileObject();
}

void FileTransfer::SetSocket(QAbstractSocket* socket, bool relay, const QByteArray& pending)
{
    codec_.SetType(relay ? P2P_PacketCodec::RelayType : P2P_PacketCodec::AesType);
    socket_ = socket;
    if (!socket)
        return;
    // Every block waits for its small acknowledgement: neither may sit in the send buffer waiting
    // for more to come.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // A whole block frame goes to the system in one write, never left in part for a later turn of
    // the event loop.
    if (socket->socketOption(QAbstractSocket::SendBufferSizeSocketOption).toInt() < SendBufferSize)
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, SendBufferSize);
    connect(socket, &QIODevice::readyRead, this, &FileTransfer::OnSocketRecv);
    connect(socket, &QAbstractSocket::errorOccurred, this, &FileTransfer::OnSocketError);
    // What the socket buffered while nobody listened (behind the handshake, or during a nested
    // loop of the slot that hands it over, where Qt emits no second readyRead) gets no signal of
    // its own: read it once control is back in the event loop.
    QMetaObject::invokeMethod(this, &FileTransfer::OnSocketRecv, Qt::QueuedConnection);
    if (pending.isEmpty())
        return;
    codec_.AppendReceived(pending);
    OnSocketRecv();
}

void FileTransfer::SetSessionInfo(P2P_SessionWidget* manager, const QString& session)
{
    manager_ = manager;
    session_ = session;
}

qint64 FileTransfer::BytesTotal() const
{
    qint64 total = 0;
    for (const FileNode& node : nodes_.Nodes()) {
        if (!node.file || node.size <= 0)
            continue;
        total = node.size > std::numeric_limits<qint64>::max() - total ? std::numeric_limits<qint64>::max()
                                                                       : total + node.size;
    }
    return total;
}

int FileTransfer::ProgressPercent() const
{
    const qint64 total = BytesTotal();
    if (done_ || total <= 0)
        return done_ ? 100 : 0;
    return int(double(bytesDone_) * 100.0 / double(total));
}

qint64 FileTransfer::ElapsedMs() const
{
    return clock_.isValid() ? clock_.elapsed() : 0;
}

qint64 FileTransfer::StalledMs() const
{
    return file_ && !done_ && !cancelled_ && lastData_.isValid() ? lastData_.elapsed() : 0;
}

void FileTransfer::Cancel()
{
    if (done_ || cancelled_)
        return;
    MarkCancelled(false);
}

void FileTransfer::Finish()
{
    CloseFileObject();
    if (manager_)
        manager_->SetRequestMustRemove(session_);
}

void FileTransfer::Abandon()
{
    Cancel();
    CloseFileObject();
    if (socket_)
        socket_->disconnect(this);
    socket_ = nullptr;
    manager_ = nullptr;
    deleteLater();
}

bool FileTransfer::SendCommand(int command, const QByteArray& body)
{
    if (!socket_)
        return false;
    QByteArray bytes;
    P2P_PacketCodec::CommandBytes(bytes, command);
    QByteArray frame;
    return codec_.Pack(bytes, body, frame) && SendFrame(frame);
}

bool FileTransfer::SendFrame(const QByteArray& frame)
{
    return socket_ && !frame.isEmpty() && P2P_PacketCodec::Send(socket_, frame) == frame.size();
}

void FileTransfer::OnSocketRecv()
{
    // A handler may show a message whose nested loop ends this transfer, or reads on: each frame
    // leaves the codec before it is handled.
    const QPointer<FileTransfer> alive(this);
    while (alive && socket_) {
        switch (codec_.ReadFrame(socket_, false)) {
        case P2P_PacketCodec::Cut::NeedMore:
            return;
        case P2P_PacketCodec::Cut::Refused:
            if (!alive)
                return;
            WriteLog(1, QString::fromLatin1(logTag_), "[ERROR] %s socket recv error.", context_);
            return EndByRefusedStream();
        case P2P_PacketCodec::Cut::Frame: {
            QByteArray frame;
            int command = 0;
            int bodySize = 0;
            QByteArray body;
            if (codec_.TakeFrameHead(frame, command, bodySize)) {
                HandleFrameHead(command, bodySize);
                if (!alive)
                    return;
                codec_.DecodeBody(frame, bodySize, body);
            }
            HandleFrame(command, body);
            break;
        }
        }
    }
}

void FileTransfer::EndByRefusedStream()
{
    // The codec closed the connection: nothing can be told to the peer any more.
    EndWithMessage(Text("The transfer has stopped: %0 sent data that is not part of a transfer (%1), and the "
                        "connection was closed.")
                       .replace(QStringLiteral("%0"), peerName_)
                       .replace(QStringLiteral("%1"), codec_.ErrorText()));
}

void FileTransfer::EndWithMessage(const QString& text)
{
    if (done_ || cancelled_)
        return;
    cancelSent_ = true;
    const QString missing = MissingText();
    MarkCancelled(false);
    emit sig_Message(text + missing);
}

void FileTransfer::Unexpected(int command, const char* why)
{
    // A flood of junk frames is one line and a count, not a line per frame.
    if (unexpectedFrames_++ == 0)
        WriteLog(1, QString::fromLatin1(logTag_), "[ERROR] %s socket recv error. [command:%d, %s]", context_, command,
                 why);
    codec_.ClearBuffer();
    if (!done_ && !cancelled_)
        MarkCancelled(false);
}

void FileTransfer::Fail(const QString& text)
{
    const bool running = !done_ && !cancelled_;
    if (running)
        MarkCancelled(false);
    emit sig_Message(text);
}

void FileTransfer::MarkCancelled(bool byPeer)
{
    cancelled_ = true;
    CloseFileObject();
    if (!byPeer && !cancelSent_) {
        cancelSent_ = true;
        SendCommand(cmd_file_request_cancel);
    }
    emit sig_Cancelled(byPeer);
}

void FileTransfer::OnPeerCancel()
{
    if (!done_ && !cancelled_)
        MarkCancelled(true);
}

void FileTransfer::SetComplete()
{
    done_ = true;
    CloseFileObject();
    emit sig_Progress(bytesDone_, BytesTotal());
    emit sig_Completed();
}

void FileTransfer::StartClock()
{
    if (!clock_.isValid())
        clock_.start();
    lastData_.start();
}

void FileTransfer::CountBytes(qint64 bytes)
{
    const bool first = bytesDone_ == 0;
    bytesDone_ += bytes;
    lastData_.start();
    if (current_) {
        current_->SetTransferred(current_->Transferred() + bytes);
        const qint64 size = current_->Size();
        const int percent = size > 0 ? int(double(current_->Transferred()) * 100.0 / double(size)) : 100;
        const QString text = QStringLiteral("%1 %").arg(percent);
        // A row is repainted when its text changes, not at every block.
        if (text != current_->ProgressText())
            model_->SetProgressText(current_, text);
    }
    // The window follows at most every ProgressIntervalMs, and at the first block.
    if (first || !progressClock_.isValid() || progressClock_.elapsed() >= ProgressIntervalMs) {
        progressClock_.start();
        emit sig_Progress(bytesDone_, BytesTotal());
    }
}

void FileTransfer::SetItemComplete()
{
    if (!current_)
        return;
    model_->SetProgressText(current_, QStringLiteral("100 %"));
}

void FileTransfer::CloseFileObject()
{
    if (!file_)
        return;
    WriteLog(2, QStringLiteral("FileTransDlg::CloseFileObject"), "CloseFileObject [%ls]", file_->fileName().utf16());
    file_->close();
    file_.reset();
}

void FileTransfer::OnSocketError(QAbstractSocket::SocketError code)
{
    const QString text = socket_ ? socket_->errorString() : QString();
    WriteLog(1, QString::fromLatin1(logTag_), "[ERROR] %s OnSocketError [session:%ls, ecode:%d, socket_estring:%ls]",
             context_, SessionTag(session_).utf16(), int(code), text.utf16());
    if (done_)
        return;
    // The peer is gone: nothing more will come, and nothing can be told to it. A transfer that
    // still ran says so; the peer did not cancel it.
    EndWithMessage(Text("The connection with %0 was lost.").replace(QStringLiteral("%0"), peerName_));
    emit sig_ConnectionLost(code, text);
}

QString FileTransfer::Text(const char* source) const
{
    return QCoreApplication::translate(context_, source);
}
