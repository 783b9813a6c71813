#include "P2P_HandshakeConnection.h"

#include "P2P_Commands.h"
#include "P2P_SessionRequest.h"

#include "common/foundation/Log.h"

#include <QTcpSocket>
#include <QTimer>

int P2P_HandshakeConnection::handshakeMs_ = P2P_HandshakeConnection::DefaultHandshakeMs;

void P2P_HandshakeConnection::SetHandshakeMs(int ms)
{
    handshakeMs_ = ms;
}

P2P_HandshakeConnection::P2P_HandshakeConnection(QTcpSocket* socket, QObject* parent)
    : QObject(parent)
    , socket_(socket)
    , timer_(new QTimer(this))
{
    socket_->setParent(this);
    connect(socket_, &QTcpSocket::readyRead, this, &P2P_HandshakeConnection::OnConnectedRecv);
    connect(socket_, &QTcpSocket::disconnected, this, [this] { Close("closed by the peer"); });
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { Close("no handshake in time"); });
    timer_->start(handshakeMs_);
}

P2P_HandshakeConnection::~P2P_HandshakeConnection() = default;

void P2P_HandshakeConnection::OnConnectedRecv()
{
    QByteArray data;
    if (finished_ || !P2P_PacketCodec::ReadAll(socket_, data))
        return;
    const P2P_PacketCodec::Cut cut = codec_.Extract(data, true);
    if (cut == P2P_PacketCodec::Cut::NeedMore)
        return;
    if (cut == P2P_PacketCodec::Cut::Refused)
        return Close("not a handshake frame");
    QByteArray command;
    QByteArray body;
    codec_.Unpack(std::move(data), command, body);
    if (P2P_PacketCodec::CommandNumber(command) != cmd_session_request || body.isEmpty() ||
        body.size() > P2P_SessionRequest::MaxSessionBytes)
        return Close("not a session request");
    disconnect(socket_, &QTcpSocket::readyRead, this, &P2P_HandshakeConnection::OnConnectedRecv);
    timer_->stop();
    emit sig_SessionRequest(this, QString::fromUtf8(body));
}

QTcpSocket* P2P_HandshakeConnection::TakeSocket()
{
    QTcpSocket* socket = socket_;
    if (socket) {
        socket->disconnect(this);
        socket->setParent(nullptr);
        socket_ = nullptr;
    }
    Finish();
    return socket;
}

void P2P_HandshakeConnection::Close(const char* why)
{
    if (finished_)
        return;
    WriteLog(1, QStringLiteral("P2P_SessionWidget::OnConnectedRecv"), "[ERROR] %s: connection closed", why);
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
    }
    Finish();
}

void P2P_HandshakeConnection::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    timer_->stop();
    emit sig_Finished(this);
    deleteLater();
}
