#include "ApiReply.h"

#include <QNetworkReply>
#include <QTimer>

#include <utility>

QByteArray ReadReplyBody(QNetworkReply* reply)
{
    return reply->isOpen() ? reply->readAll() : QByteArray();
}

ApiReply::ApiReply(QObject* parent, int timeoutMs)
    : QObject(parent)
    , timer(new QTimer(this))
{
    timer->setSingleShot(true);
    timer->setInterval(timeoutMs);
    connect(timer, &QTimer::timeout, this, &ApiReply::api_timeout);
    timer->start();
}

ApiReply::~ApiReply()
{
    delete ret;
}

void ApiReply::watchOwnConnection(QNetworkReply* reply)
{
    if (reply->url().scheme() != QLatin1String("https"))
        return; // without a handshake nothing tells when the request is written
    ownConnection_ = true;
    connect(reply, &QNetworkReply::encrypted, this, [this] { handshakeEnded_ = true; });
}

void ApiReply::gatherBody(QNetworkReply* reply)
{
    // The network layer hands the body over in pieces; each is taken as it stands, without a copy
    // when it is the only one waiting.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { body_ += reply->readAll(); });
}

QByteArray ApiReply::takeBody(QNetworkReply* reply)
{
    if (!reply->isOpen())
        return {}; // aborted: what came before the abort is no reply
    body_ += reply->readAll();
    return std::exchange(body_, QByteArray());
}

void ApiReply::api_timeout()
{
    if (!reply || !reply->isRunning())
        return;
    ret->timedOut = true;
    reply->abort();
}

void ApiReply::down_progress(qlonglong bytesProgress, qlonglong bytesTotal)
{
    // The time-out measures silence, not the length of the transfer.
    timer->start();
    if (!reply)
        return; // cancelled: the completion discards what was written
    if (bytesTotal == -1 && fileSize != -1)
        bytesTotal = fileSize;
    if (bytesProgress > 0 && !writeReceived())
        return;
    reportProgress(bytesProgress, bytesTotal);
}

void ApiReply::write_received()
{
    if (reply)
        writeReceived();
}

// False when the write failed, which stops the transfer.
bool ApiReply::writeReceived()
{
    if (!file)
        return true;
    // One buffer for the whole download: a fresh array for every arrival would cost a page fault
    // for each page of it, more than the copy itself.
    if (chunk_.isEmpty())
        chunk_.resize(DownloadChunkBytes);
    qint64 n = 0;
    while ((n = reply->read(chunk_.data(), chunk_.size())) > 0) {
        if (file->write(chunk_.constData(), n) != n) {
            writeFailed = true;
            cancel();
            return false;
        }
    }
    return true;
}

void ApiReply::up_progress(qlonglong bytesProgress, qlonglong bytesTotal)
{
    timer->setInterval(Norvaneapi::GetUploadTimeout());
    timer->start();
    if (reply)
        reportProgress(bytesProgress, bytesTotal);
}

// Calls the progress callback, and aborts the transfer when it asks to cancel.
void ApiReply::reportProgress(qlonglong done, qlonglong total)
{
    if (!progressCallback)
        return;
    bool cancelled = false;
    reinterpret_cast<ApiProgressCallback>(progressCallback)(progressContext, fileName, done, total, &cancelled);
    if (cancelled)
        cancel();
}

// Aborting ends the reply at once, and its completion may run (and its caller may return) before
// abort() does: nothing of this object is touched afterwards.
void ApiReply::cancel()
{
    QNetworkReply* cancelled = reply;
    reply = nullptr;
    cancelled->abort();
}
