#pragma once

#include "FileNodeTree.h"
#include "P2P_PacketCodec.h"
#include "P2P_SessionWidget.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <memory>

class FileTreeModel;
class FileTreeWidgetItem;
class QFile;

// One transfer of files over an established peer socket, the part that both sides share: the
// socket and its codec, the node tree and its rows, the open file, the counters and the two ends
// (complete, cancelled). It shows nothing: what a member must see or decide is announced by
// signals, and the transfer dialogs show it.
class FileTransfer : public QObject
{
    Q_OBJECT
public:
    // The largest block of file data a frame carries.
    static constexpr int BlockSize = 65536;
    // Room in the system's send buffer for a block frame and what may precede it.
    static constexpr int SendBufferSize = 4 * BlockSize;
    // How often the progress is announced while blocks flow.
    static constexpr int ProgressIntervalMs = 100;

    ~FileTransfer() override;

    // The socket belongs to the session request and must outlive the transfer's use of it; pending
    // holds bytes that arrived behind the handshake, read before anything the socket brings later.
    void SetSocket(QAbstractSocket* socket, bool relay, const QByteArray& pending = QByteArray());
    void SetPeerName(const QString& name) { peerName_ = name; }
    void SetSessionInfo(P2P_SessionWidget* manager, const QString& session);

    const QString& PeerName() const { return peerName_; }
    const QString& Session() const { return session_; }
    P2P_SessionWidget* Manager() const { return manager_; }
    FileTreeModel* Model() const { return model_; }
    QAbstractSocket* Socket() const { return socket_; }
    const FileNodeTree& Nodes() const { return nodes_; }
    bool IsDone() const { return done_; }
    bool IsCancelled() const { return cancelled_; }
    bool IsRelayed() const { return codec_.GetType() == P2P_PacketCodec::RelayType; }
    // Bytes of files moved so far, and of all listed files (folders count nothing).
    qint64 BytesDone() const { return bytesDone_; }
    qint64 BytesTotal() const;
    // 0 to 100 by file bytes; 100 once complete.
    int ProgressPercent() const;
    // Milliseconds since the first file was asked for; 0 before.
    qint64 ElapsedMs() const;
    // Milliseconds since the file being moved last moved a block (or was asked for); 0 while no
    // file is being moved.
    qint64 StalledMs() const;

    // The member ends the transfer: the peer is told once, the open file is closed.
    void Cancel();
    // The transfer's window goes: the open file is closed and the session request is marked for
    // removal, which closes the socket.
    void Finish();
    // The session ends under the transfer: it lets go of the socket and the manager, and is
    // deleted once control is back in the event loop (it may be in one of its own handlers now).
    void Abandon();

signals:
    void sig_Progress(qint64 done, qint64 total);
    void sig_Completed();
    // byPeer: the peer cancelled (or left); else this side did.
    void sig_Cancelled(bool byPeer);
    // Something the member should read, in the words of the side's dialog.
    void sig_Message(const QString& text);
    // The connection ended or failed before the transfer completed.
    void sig_ConnectionLost(QAbstractSocket::SocketError code, const QString& text);

protected:
    explicit FileTransfer(const char* context, QObject* parent);

    // One frame of the peer; the subclass dispatches on the command. body is a view of the frame
    // read, valid during the call only.
    virtual void HandleFrame(int command, const QByteArray& body) = 0;
    // The same frame before its body is decoded, its command and body size known: a side may
    // answer the peer here, so that the peer works while this side decodes.
    virtual void HandleFrameHead(int command, int bodySize)
    {
        Q_UNUSED(command)
        Q_UNUSED(bodySize)
    }

    bool SendCommand(int command, const QByteArray& body = QByteArray());
    // A frame packed ahead of time with this transfer's codec.
    bool SendFrame(const QByteArray& frame);
    // A frame that does not belong where it came: logged and answered by one cancel.
    void Unexpected(int command, const char* why);
    // A local failure the member reads about; the transfer is cancelled.
    void Fail(const QString& text);
    void SetComplete();
    // The transfer ends without telling the peer (it is gone, or was told otherwise), with a
    // message naming why and what is missing.
    void EndWithMessage(const QString& text);
    void MarkCancelled(bool byPeer);
    // The peer's cancel: it ends a transfer that still runs.
    void OnPeerCancel();
    void StartClock();
    void CountBytes(qint64 bytes);
    void SetItemComplete();
    void CloseFileObject();
    QString Text(const char* source) const;
    // What a transfer that ends now leaves undelivered, as lines to append to the message telling
    // why it ended; empty when nothing is missing.
    virtual QString MissingText() const { return QString(); }
    const char* LogTag() const { return logTag_.constData(); }

    QPointer<QAbstractSocket> socket_;
    P2P_PacketCodec codec_;
    FileNodeTree nodes_;
    FileTreeModel* model_;
    std::unique_ptr<QFile> file_;
    FileTreeWidgetItem* current_ = nullptr;
    QString saveFolder_;

private slots:
    void OnSocketRecv();
    void OnSocketError(QAbstractSocket::SocketError code);

private:
    // The codec refused the peer's stream and closed the connection.
    void EndByRefusedStream();

    const char* context_; // the translation context of the side's dialog
    QByteArray logTag_;
    QString peerName_;
    QString session_;
    QPointer<P2P_SessionWidget> manager_;
    bool done_ = false;
    bool cancelled_ = false;
    bool cancelSent_ = false;
    qint64 bytesDone_ = 0;
    QElapsedTimer clock_;
    QElapsedTimer progressClock_;
    QElapsedTimer lastData_;
    // Frames that did not belong where they came: the first is logged, the rest counted.
    int unexpectedFrames_ = 0;
};
