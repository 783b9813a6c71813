#include "IpcSocket.h"

#include "Log.h"
#include "platform/LocalSocketPath.h"

#include <QDataStream>
#include <QDeadlineTimer>

#include <atomic>

namespace {
std::atomic<int> s_waitTimeoutMs{1000};
constexpr QDataStream::Version kFrameVersion = QDataStream::Qt_5_4; // data-stream version 16
constexpr int kFrameHeaderBytes = 2;
constexpr int kTextHeaderBytes = 4;
} // namespace

IpcSocket::IpcSocket(QObject* parent)
    : QLocalSocket(parent)
{
    connect(this, &QLocalSocket::errorOccurred, this, &IpcSocket::OnSocketError);
}

int IpcSocket::WaitTimeout()
{
    return s_waitTimeoutMs.load();
}

void IpcSocket::SetWaitTimeout(int ms)
{
    s_waitTimeoutMs.store(ms);
}

bool IpcSocket::ConnectTo(const QString& name)
{
    abort();
    const QString path = LocalSocketPath(name);
    if (path.isEmpty())
        return false;
    connectToServer(path, QIODevice::ReadWrite);
    if (!waitForConnected(WaitTimeout())) {
        close();
        return false;
    }
    return true;
}

QByteArray IpcSocket::EncodeFrame(const QString& text)
{
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out.setVersion(kFrameVersion);
    out << qint16(0) << text;
    out.device()->seek(0);
    out << qint16(frame.size() - kFrameHeaderBytes);
    return frame;
}

IpcSocket::FrameState IpcSocket::DecodeFrame(const QByteArray& buffer, QString& text)
{
    if (buffer.size() < kFrameHeaderBytes)
        return FrameState::Incomplete;
    QDataStream in(buffer);
    in.setVersion(kFrameVersion);
    qint16 length = 0;
    in >> length;
    if (length < kTextHeaderBytes)
        return FrameState::Invalid;
    if (buffer.size() < kFrameHeaderBytes + length)
        return FrameState::Incomplete;

    // The text must lie within the frame, whatever its own count claims.
    QDataStream body(buffer.mid(kFrameHeaderBytes, length));
    body.setVersion(kFrameVersion);
    QString decoded;
    body >> decoded;
    if (body.status() != QDataStream::Ok)
        return FrameState::Invalid;
    text = decoded;
    return FrameState::Complete;
}

bool IpcSocket::WriteString(const QString& text)
{
    if (write(EncodeFrame(text)) <= 0)
        return false;
    flush();
    return true;
}

bool IpcSocket::ReadString(QString& text)
{
    const QDeadlineTimer deadline(WaitTimeout());
    QByteArray buffer = readAll();
    for (;;) {
        switch (DecodeFrame(buffer, text)) {
        case FrameState::Complete:
            return true;
        case FrameState::Invalid:
            return false;
        case FrameState::Incomplete:
            break;
        }
        if (!waitForReadyRead(int(deadline.remainingTime())))
            return false;
        buffer += readAll();
    }
}

void IpcSocket::OnSocketError(QLocalSocket::LocalSocketError socketError)
{
    // The operations report failures through their results; the line only helps to tell why.
    WriteLog(2, QStringLiteral("IpcSocket::OnSocketError"), "(%d)%ls", int(socketError),
             qUtf16Printable(errorString()));
}
