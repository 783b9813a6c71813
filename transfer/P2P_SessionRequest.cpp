#include "P2P_SessionRequest.h"

#include "FileRecvDlg.h"
#include "FileSendDlg.h"
#include "P2P_Commands.h"
#include "P2P_SessionWidget.h"
#include "SessionTag.h"

#include "common/foundation/DialogHelpers.h"
#include "common/foundation/Log.h"
#include "common/session/ShellServices.h"
#include "common/widgets/WindowPlacement.h"

#include <QHostAddress>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

int P2P_SessionRequest::checkMs_ = P2P_SessionRequest::DefaultCheckMs;
int P2P_SessionRequest::pairingMs_ = P2P_SessionRequest::DefaultPairingMs;

namespace {

QString Tagged(const char* operation)
{
    return LogTag("P2P_SessionRequest", operation);
}

// Closes a socket the request holds and forgets it.
template<class Socket>
void CloseSocket(Socket*& socket, const char* line)
{
    if (!socket)
        return;
    WriteLog(2, Tagged("~P2P_SessionRequest"), "%s", line);
    socket->disconnect();
    socket->abort();
    // Later, and not with the request: the request may go inside one of the socket's own signals.
    socket->setParent(nullptr);
    socket->deleteLater();
    socket = nullptr;
}

} // namespace

void P2P_SessionRequest::SetDelays(int checkMs, int pairingMs)
{
    checkMs_ = checkMs;
    pairingMs_ = pairingMs;
}

P2P_SessionRequest::P2P_SessionRequest(QObject* parent)
    : QObject(parent)
{}

P2P_SessionRequest::~P2P_SessionRequest()
{
    // The transfer lets go first: it reads from one of the sockets below. Its window goes with the
    // session, later: the request may go inside one of the window's own handlers.
    if (transfer_)
        transfer_->Abandon();
    if (dialog_)
        dialog_->Release();
    CloseSocket(acceptedSocket, "~ listen accepted socket close");
    CloseSocket(internal_.socket, "~ internal socket close");
    CloseSocket(external_.socket, "~ external socket close");
    CloseSocket(relaySocket_, "~ ssl socket close");
}

QString P2P_SessionRequest::Tag() const
{
    return SessionTag(sessionString);
}

void P2P_SessionRequest::Start()
{
    if (established)
        return;
    QString local;
    if (const ShellServices* shell = ShellServices::GetInstance())
        local = shell->GetLocalIp();
    const bool skipInternal = internalAddress.isEmpty() || internalAddress == local;
    const bool skipExternal =
        externalAddress.isEmpty() || externalAddress == internalAddress || externalAddress == local;
    internal_.finished = skipInternal;
    external_.finished = skipExternal;
    if (!skipInternal)
        ConnectInternal(internalAddress, quint16(peerPort));
    if (!skipExternal)
        ConnectExternal(externalAddress, quint16(peerPort));
    if (skipInternal && skipExternal)
        StartIdleCheck();
}

void P2P_SessionRequest::StartIdleCheck()
{
    // Both peers on one address (or none known): each waits for the other to connect in, so
    // without a check of its own the session would wait for ever when neither does.
    internal_.finished = false;
    internal_.check = new QTimer(this);
    internal_.check->setSingleShot(true);
    connect(internal_.check, &QTimer::timeout, this, &P2P_SessionRequest::OnTimerInternalCheck);
    internal_.check->start(checkMs_);
}

void P2P_SessionRequest::ConnectInternal(const QString& host, quint16 port)
{
    Connect(internal_, host, port, &P2P_SessionRequest::OnInternalConnected, &P2P_SessionRequest::OnInternalRecv,
            &P2P_SessionRequest::OnInternalError, &P2P_SessionRequest::OnTimerInternalCheck);
}

void P2P_SessionRequest::ConnectExternal(const QString& host, quint16 port)
{
    Connect(external_, host, port, &P2P_SessionRequest::OnExternalConnected, &P2P_SessionRequest::OnExternalRecv,
            &P2P_SessionRequest::OnExternalError, &P2P_SessionRequest::OnTimerExternalCheck);
}

void P2P_SessionRequest::Connect(Attempt& attempt, const QString& host, quint16 port,
                                 void (P2P_SessionRequest::*connected)(), void (P2P_SessionRequest::*recv)(),
                                 void (P2P_SessionRequest::*error)(QAbstractSocket::SocketError),
                                 void (P2P_SessionRequest::*check)())
{
    if (!attempt.socket) {
        attempt.socket = new QTcpSocket;
        connect(attempt.socket, &QTcpSocket::connected, this, connected);
        connect(attempt.socket, &QTcpSocket::readyRead, this, recv);
        connect(attempt.socket, &QAbstractSocket::errorOccurred, this, error);
    }
    attempt.socket->connectToHost(host, port);
    WriteLog(2, Tagged("Connect") + QLatin1String(attempt.name), "[%ls:%d]", host.utf16(), int(port));
    attempt.check = new QTimer(this);
    attempt.check->setSingleShot(true);
    connect(attempt.check, &QTimer::timeout, this, check);
    attempt.check->start(checkMs_);
}

void P2P_SessionRequest::OnInternalConnected()
{
    AttemptConnected(internal_);
}

void P2P_SessionRequest::OnExternalConnected()
{
    AttemptConnected(external_);
}

void P2P_SessionRequest::AttemptConnected(Attempt& attempt)
{
    if (connected || established) {
        // The other attempt, or a connection of the peer, came first.
        CloseAttempt(attempt);
        return;
    }
    connected = true;
    // The check stays: a peer that accepts the connection but never answers still leads to the relay.
    WriteLog(2, Tagged("On") + QLatin1String(attempt.name) + QStringLiteral("Connected"),
             "send cmd_session_request [%ls]", Tag().utf16());
    SendHandshake(attempt.socket, cmd_session_request);
}

void P2P_SessionRequest::SendHandshake(QAbstractSocket* socket, int number) const
{
    QByteArray command;
    QByteArray body;
    P2P_PacketCodec::CommandBytes(command, number);
    P2P_PacketCodec::TextBytes(body, sessionString);
    QByteArray frame;
    if (P2P_PacketCodec().Pack(command, body, frame))
        P2P_PacketCodec::Send(socket, frame);
}

void P2P_SessionRequest::OnInternalRecv()
{
    AttemptRecv(internal_);
}

void P2P_SessionRequest::OnExternalRecv()
{
    AttemptRecv(external_);
}

void P2P_SessionRequest::AttemptRecv(Attempt& attempt)
{
    const QString tag = Tagged("On") + QLatin1String(attempt.name) + QStringLiteral("Recv");
    QByteArray data;
    if (!attempt.socket || !P2P_PacketCodec::ReadAll(attempt.socket, data))
        return;
    const P2P_PacketCodec::Cut cut = attempt.codec.Extract(data, true);
    if (cut == P2P_PacketCodec::Cut::NeedMore)
        return;
    QByteArray command;
    QByteArray body;
    if (cut == P2P_PacketCodec::Cut::Frame)
        attempt.codec.Unpack(std::move(data), command, body);
    // Only the peer that knows the session's key answers with it.
    if (P2P_PacketCodec::CommandNumber(command) != cmd_session_establish || QString::fromUtf8(body) != sessionString) {
        WriteLog(1, tag, "[ERROR] [session:%ls] not an establish answer of this session: attempt closed",
                 Tag().utf16());
        if (connected && !established)
            connected = false;
        CloseAttempt(attempt);
        return;
    }
    if (established) {
        WriteLog(1, tag, "[ERROR] [%ls] <- already established", Tag().utf16());
        CloseAttempt(attempt);
        return;
    }
    established = true;
    WriteLog(2, tag, "cmd_session_establish [%ls]", Tag().utf16());
    disconnect(attempt.socket, nullptr, this, nullptr);
    delete attempt.check;
    attempt.check = nullptr;
    attempt.finished = true;
    CreateTransDialog(peerName, manager, sessionString, attempt.socket, attempt.codec.TakeBuffer());
}

void P2P_SessionRequest::OnInternalError(QAbstractSocket::SocketError)
{
    AttemptError(internal_);
}

void P2P_SessionRequest::OnExternalError(QAbstractSocket::SocketError)
{
    AttemptError(external_);
}

void P2P_SessionRequest::AttemptError(Attempt& attempt)
{
    if (attempt.socket)
        WriteLog(1, Tagged("On") + QLatin1String(attempt.name) + QStringLiteral("Error"), "[ERROR] [%ls] <- %ls",
                 Tag().utf16(), attempt.socket->errorString().utf16());
}

void P2P_SessionRequest::OnTimerInternalCheck()
{
    AttemptCheck(internal_, external_);
}

void P2P_SessionRequest::OnTimerExternalCheck()
{
    AttemptCheck(external_, internal_);
}

void P2P_SessionRequest::AttemptCheck(Attempt& attempt, Attempt& other)
{
    delete attempt.check;
    attempt.check = nullptr;
    if (established) {
        attempt.finished = true;
        return;
    }
    WriteLog(2, Tagged("OnTimer") + QLatin1String(attempt.name) + QStringLiteral("Check"),
             "[session:%ls, connected:%d, established:%d]", Tag().utf16(), int(connected), int(established));
    if (attempt.socket && attempt.socket->state() == QAbstractSocket::ConnectedState)
        connected = false;
    CloseAttempt(attempt);
    attempt.finished = true;
    if (!other.finished || relay)
        return;
    if (!QSslSocket::supportsSsl()) {
        ShowMessageBox(0, tr("Error"), QStringLiteral("This system does not support OpenSSL."), QString(), QString());
        return;
    }
    FallBackToRelay();
}

void P2P_SessionRequest::CloseAttempt(Attempt& attempt)
{
    if (!attempt.socket)
        return;
    disconnect(attempt.socket, nullptr, this, nullptr);
    attempt.socket->abort();
    attempt.socket->deleteLater();
    attempt.socket = nullptr;
}

void P2P_SessionRequest::FallBackToRelay()
{
    CloseAttempt(internal_);
    CloseAttempt(external_);
    WriteLog(2, Tagged("FallBackToRelay"), "try relay [%ls:%d]", relayHost.utf16(), relayPort);
    relay = true;
    ssl_secureConnect();
}

bool P2P_SessionRequest::ReleaseOwnAttempt(const QAbstractSocket* accepted)
{
    if (!accepted || established)
        return false;
    for (Attempt* attempt : {&internal_, &external_}) {
        const QTcpSocket* own = attempt->socket;
        if (!own || own->localPort() != accepted->peerPort() ||
            !own->localAddress().isEqual(accepted->peerAddress(), QHostAddress::TolerantConversion))
            continue;
        WriteLog(1, Tagged("ReleaseOwnAttempt"), "[ERROR] [%ls] %s attempt reached this client's own listener",
                 Tag().utf16(), attempt->name);
        CloseAttempt(*attempt);
        connected = false;
        return true;
    }
    return false;
}

void P2P_SessionRequest::OnAcceptedEstablished(QTcpSocket* socket, const QByteArray& pending)
{
    if (!socket || !socket->isValid()) {
        WriteLog(1, Tagged("OnAcceptedEstablished"), "[ERROR] [session:%ls, socket valid:%d]", Tag().utf16(),
                 socket ? int(socket->isValid()) : 0);
        return;
    }
    if (established && socket != acceptedSocket) {
        // One session carries one transfer: a second connection naming it opens nothing.
        WriteLog(1, Tagged("OnAcceptedEstablished"), "[ERROR] [session:%ls] already established: connection closed",
                 Tag().utf16());
        socket->abort();
        socket->deleteLater();
        return;
    }
    WriteLog(2, Tagged("OnAcceptedEstablished"), "connected -> send cmd_session_establish [%ls]", Tag().utf16());
    socket->setParent(this);
    acceptedSocket = socket;
    connected = true;
    established = true;
    CloseAttempt(internal_);
    CloseAttempt(external_);
    delete internal_.check;
    internal_.check = nullptr;
    delete external_.check;
    external_.check = nullptr;
    SendHandshake(socket, cmd_session_establish);
    CreateTransDialog(peerName, manager, sessionString, socket, pending);
}

void P2P_SessionRequest::CreateTransDialog(const QString& name, P2P_SessionWidget* owner, const QString& session,
                                           QAbstractSocket* socket, const QByteArray& pending)
{
    if (!socket) {
        WriteLog(1, Tagged("CreateTransDialog"), "[ERROR] CreateTransDialog socket 0");
        return;
    }
    FileTransDlg* dialog = nullptr;
    if (type == Receiver) {
        WriteLog(2, Tagged("CreateTransDialog"), "type_file_receiver [%ls]", Tag().utf16());
        dialog = new FileRecvDlg;
    } else if (type == Sender) {
        WriteLog(2, Tagged("CreateTransDialog"), "type_file_sender [%ls]", Tag().utf16());
        dialog = new FileSendDlg;
    } else {
        return;
    }
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->SetPeerName(name);
    dialog_ = dialog;
    transfer_ = dialog->Transfer();
    dialog->SetSocket(socket, relay, pending);
    dialog->SetSessionInfo(owner, session);
    ShellServices* shell = ShellServices::GetInstance();
    if (shell && shell->IsAppLocked()) {
        shell->ShowWhenUnlocked(dialog);
    } else if (type == Receiver) {
        ActivateWindowToFront(dialog, true);
    } else {
        dialog->show();
        ActivateWindowToFront(dialog, true);
    }
    if (auto* send = qobject_cast<FileSendDlg*>(dialog))
        send->ThreadTreeConstruct(paths, std::move(holds));
    if (owner)
        owner->AnnounceTransfer(this, transfer_);
}
