#pragma once

// Drives a call's completion without a network: a finished reply holding a given status and
// body, handed to the completion with a fresh ApiReply and result record. The fuzz targets and
// the benchmarks feed reply bodies through it.

#include "ApiReply.h"
#include "Norvaneapi.h"

#include <QNetworkReply>

#include <cstring>

// A finished reply with a status and a body, read once.
class FinishedReply : public QNetworkReply
{
public:
    FinishedReply(const QByteArray& body, int status)
        : body_(body)
    {
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        setFinished(true);
    }
    void abort() override {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return body_.size() - at_ + QNetworkReply::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = qMin(maxSize, qint64(body_.size() - at_));
        if (n <= 0)
            return -1;
        std::memcpy(data, body_.constData() + at_, size_t(n));
        at_ += n;
        return n;
    }

private:
    QByteArray body_;
    qint64 at_ = 0;
};

// Runs one completion on `body`; `prepare(ApiReply&, Ret&)` sets up the record before it.
template<class Ret, class Prepare>
void RunCompletion(Norvaneapi& api, ApiCompletion finished, const QByteArray& body, int status, Prepare prepare,
                   ApiCallback<Ret> callback, void* context)
{
    auto* reply = new FinishedReply(body, status);
    auto* r = new ApiReply(reply, Norvaneapi::DefaultRequestTimeoutMs);
    auto* ret = new Ret;
    r->reply = reply;
    r->ret = ret;
    r->context = context;
    r->callback = reinterpret_cast<void*>(callback);
    prepare(*r, *ret);
    finished(&api, reply, r);
    delete reply; // takes the ApiReply, its record and file with it
}
