#pragma once

#include <QByteArray>
#include <QIODevice>

// The body of a request that the network layer must not send a second time. When a connection
// closes after a request went out, the layer sends the request again on a new one if it can
// rewind the body; this body cannot be rewound, so the request fails there instead
// (QNetworkReply::ContentReSendError) and the caller decides.
class SendOnceBody : public QIODevice
{
public:
    SendOnceBody(QByteArray bytes, QObject* parent);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool reset() override { return false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 read_ = 0;
};
