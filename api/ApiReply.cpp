#include "ApiReply.h"

#include <QNetworkReply>
#include <QTimer>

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
    if (!reply) {
        file.close();
        return;
    }
    if (bytesTotal == -1 && fileSize != -1)
        bytesTotal = fileSize;
    if (bytesProgress > 0)
        file.write(reply->readAll());
    if (reportProgress(bytesProgress, bytesTotal))
        file.close();
}

void ApiReply::up_progress(qlonglong bytesProgress, qlonglong bytesTotal)
{
    timer->setInterval(Norvaneapi::GetUploadTimeout());
    timer->start();
    if (reply)
        reportProgress(bytesProgress, bytesTotal);
}

// Calls the progress callback; true when it cancelled the transfer, which is then aborted.
bool ApiReply::reportProgress(qlonglong done, qlonglong total)
{
    if (!progressCallback)
        return false;
    bool cancel = false;
    reinterpret_cast<ApiProgressCallback>(progressCallback)(progressContext, fileName, done, total, &cancel);
    if (!cancel)
        return false;
    QNetworkReply* cancelled = reply;
    reply = nullptr;
    cancelled->abort();
    return true;
}
