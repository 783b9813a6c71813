#pragma once

#include <QByteArray>
#include <QLocalSocket>
#include <QString>

// A local socket that carries command frames: a 16-bit frame length, then the text as a Qt data stream
// of version 16 writes it (32-bit byte count, UTF-16 big-endian), all numbers big-endian.
class IpcSocket : public QLocalSocket
{
    Q_OBJECT

public:
    enum class FrameState
    {
        Incomplete,
        Complete,
        Invalid
    };

    explicit IpcSocket(QObject* parent = nullptr);

    // Connects to the local server of that name, waiting up to WaitTimeout() ms.
    bool ConnectTo(const QString& name);
    bool WriteString(const QString& text);
    // Waits up to WaitTimeout() ms for one whole frame.
    bool ReadString(QString& text);

    static QByteArray EncodeFrame(const QString& text);
    // Decodes the frame at the start of buffer once all its bytes are there.
    static FrameState DecodeFrame(const QByteArray& buffer, QString& text);

    // Longest wait for a connection or a frame, in ms.
    static int WaitTimeout();
    static void SetWaitTimeout(int ms);

private slots:
    void OnSocketError(QLocalSocket::LocalSocketError socketError);
};
