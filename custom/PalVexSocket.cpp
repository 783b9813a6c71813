/*
 * Each connection attempt gets a fresh QTcpSocket, guarded by a connect timer. Connect drops the
 * old socket and starts both; OnConnected ends the timer, announces the connection and sends the
 * request; OnRecv gathers the answer in buffer_ until TakeBuffer fetches it. OnError leads back to
 * Connect through the reconnect_ timer. The slots share connected_ and waiting_, which are set
 * together with every change of the connection.
 */
#include "PalVexSocket.h"

#include "DirectorySettings.h"

#include "common/foundation/Log.h"

#include <QTcpSocket>

namespace {

// Shared by all sockets of the process; a changed value counts from the next start of a timer.
int connectTimeoutMs = PalVexSocket::kConnectTimeoutMs;
int reconnectDelayMs = PalVexSocket::kReconnectDelayMs;

} // namespace

PalVexSocket::PalVexSocket(QObject* parent)
    : QObject(parent)
{
    reconnect_.setSingleShot(true);
    connect(&reconnect_, &QTimer::timeout, this, &PalVexSocket::Connect);
}

PalVexSocket::~PalVexSocket()
{
    Stop();
}

void PalVexSocket::SetDelays(int connectTimeout, int reconnectDelay)
{
    connectTimeoutMs = connectTimeout;
    reconnectDelayMs = reconnectDelay;
}

void PalVexSocket::Connect()
{
    WriteLog(2, QStringLiteral("PalVexSocket::Connect"), "");
    // Only a connection with an unanswered request is kept. One that is still connecting, or has
    // had its answer, is replaced.
    if (connected_ && waiting_)
        return;
    reconnect_.stop();
    DropSocket();
    connected_ = false;
    waiting_ = false;
    socket_ = new QTcpSocket(this);
    connect(socket_, &QTcpSocket::connected, this, &PalVexSocket::OnConnected);
    connect(socket_, &QAbstractSocket::errorOccurred, this, &PalVexSocket::OnError);
    const DirectorySettings settings = DirectorySettings::Current();
    socket_->connectToHost(settings.telephonyHost, settings.telephonyPort, QIODevice::ReadWrite,
                           QAbstractSocket::AnyIPProtocol);
    WriteLog(2, QStringLiteral("PalVexSocket::Connect"), "%ls",
             qUtf16Printable(QStringLiteral("[%0:%1]").arg(settings.telephonyHost).arg(settings.telephonyPort)));
    StopTimer();
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &PalVexSocket::OnTimeout);
    timer_->start(connectTimeoutMs);
}

void PalVexSocket::OnConnected()
{
    WriteLog(2, QStringLiteral("PalVexSocket::OnConnected"), "");
    StopTimer();
    connected_ = true;
    connect(socket_, &QTcpSocket::readyRead, this, &PalVexSocket::OnRecv);
    emit sig_Connected();
    RequestAll();
}

void PalVexSocket::RequestAll()
{
    WriteLog(2, QStringLiteral("PalVexSocket::RequestAll"), "");
    if (!socket_ || !connected_)
        return;
    // write gives the number of bytes accepted, or -1 on failure, so waiting_ is set only when the
    // request was really queued.
    waiting_ = socket_->write("10", 2) > 0;
    socket_->flush();
}

void PalVexSocket::OnRecv()
{
    WriteLog(2, QStringLiteral("PalVexSocket::OnRecv"), "");
    if (!socket_ || !connected_)
        return;
    QByteArray block;
    while (socket_->bytesAvailable() > 0) {
        block.append(socket_->readAll());
        // Trims the whole block collected so far, so white space goes at its two ends but stays
        // between items.
        block = block.trimmed();
    }
    WriteLog(2, QStringLiteral("PalVexSocket::OnRecv"), "%ls",
             qUtf16Printable(QStringLiteral("response data [%0]").arg(QString::fromUtf8(block))));
    buffer_.append(block);
    // Cleared before the signal, so that a slot calling Connect from it is not turned away.
    waiting_ = false;
    emit sig_ReceiveData();
}

void PalVexSocket::OnTimeout()
{
    WriteLog(2, QStringLiteral("PalVexSocket::OnTimeout"), "%ls",
             qUtf16Printable(QStringLiteral("socket timeout [%0]").arg(connectTimeoutMs)));
    StopTimer();
    connected_ = false;
    waiting_ = false;
}

void PalVexSocket::OnError(QAbstractSocket::SocketError socketError)
{
    Q_UNUSED(socketError)
    WriteLog(1, QStringLiteral("PalVexSocket::OnError"), "%ls",
             qUtf16Printable(QStringLiteral("[ERROR] [%0]").arg(socket_ ? socket_->errorString() : QString())));
    StopTimer();
    connected_ = false;
    waiting_ = false;
    // Starting a running timer restarts it, so several errors in a row still give one
    // reconnection, counted from the last.
    reconnect_.start(reconnectDelayMs);
}

void PalVexSocket::StopTimer()
{
    if (!timer_)
        return;
    timer_->stop();
    // Deleted later because OnTimeout gets here from this timer's own signal.
    timer_->deleteLater();
    timer_ = nullptr;
}

void PalVexSocket::DropSocket()
{
    if (!socket_)
        return;
    // The old socket says nothing more: its close must not count as an error of the new one.
    socket_->disconnect(this);
    socket_->abort();
    socket_->deleteLater();
    socket_ = nullptr;
}

void PalVexSocket::Stop()
{
    reconnect_.stop();
    DropSocket();
    StopTimer();
    connected_ = false;
    waiting_ = false;
    // Only here and in TakeBuffer are bytes discarded; an error or a new Connect leaves those
    // already received.
    buffer_.clear();
}

QByteArray PalVexSocket::TakeBuffer(bool empty)
{
    const QByteArray taken = buffer_;
    if (empty)
        buffer_.clear();
    return taken;
}
