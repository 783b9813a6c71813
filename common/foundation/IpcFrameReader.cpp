#include "IpcFrameReader.h"

#include "IpcSocket.h"

#include <QLocalSocket>

IpcFrameReader::IpcFrameReader(QLocalSocket* socket, int timeoutMs)
    : QObject(socket)
    , socket_(socket)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &IpcFrameReader::Drop);
    connect(socket_, &QLocalSocket::readyRead, this, &IpcFrameReader::OnReadyRead);
    timer_.start(timeoutMs);
    if (socket_->bytesAvailable() > 0)
        OnReadyRead();
}

void IpcFrameReader::OnReadyRead()
{
    buffer_ += socket_->readAll();
    QString text;
    switch (IpcSocket::DecodeFrame(buffer_, text)) {
    case IpcSocket::FrameState::Incomplete:
        return;
    case IpcSocket::FrameState::Invalid:
        Drop();
        return;
    case IpcSocket::FrameState::Complete:
        break;
    }
    // One frame per connection: whatever follows it is not read.
    timer_.stop();
    disconnect(socket_, &QLocalSocket::readyRead, this, &IpcFrameReader::OnReadyRead);
    buffer_.clear();
    if (text.isEmpty())
        Drop();
    else
        emit sig_Frame(text);
}

void IpcFrameReader::Drop()
{
    timer_.stop();
    disconnect(socket_, &QLocalSocket::readyRead, this, &IpcFrameReader::OnReadyRead);
    socket_->disconnectFromServer();
}
