#pragma once

#include "LoopbackService.h"
#include "Norvaneapi.h"

#include <QByteArray>
#include <QJsonObject>
#include <QtTest>

#include <functional>
#include <memory>

// The loopback service with the demo data and every route, the library pointed at it and signed
// in as the demo member (token "tok", user 1001).
class ContentFixture
{
public:
    static constexpr int kWaitMs = 15000;

    ContentFixture();
    ~ContentFixture();

    // Before each test: signed in, no faults, no recorded requests, the usual time-outs.
    void reset();
    // Answers the next request of the role, method and path with the status and body.
    void answer(ServiceRole role, const QByteArray& method, const QString& path, int status, const QByteArray& body);
    RecordedRequest lastRequest() const;

    LoopbackService service;
};

// The outcome of one tracked call, seen through its result record while the callback runs.
struct Outcome
{
    int calls = 0;
    int code = -1;
    int retry = 0;
    QString url;
    std::function<void(common_Ret*)> inspect;

    bool wait()
    {
        return QTest::qWaitFor([this] { return calls > 0; }, ContentFixture::kWaitMs);
    }
};

template<class Ret>
void Finished(void* context, Ret* ret)
{
    auto* outcome = static_cast<Outcome*>(context);
    ++outcome->calls;
    outcome->code = ret->code;
    outcome->retry = ret->arg.retry;
    outcome->url = ret->arg.url;
    if (outcome->inspect)
        outcome->inspect(ret);
}

// Issues a call with the outcome as context; the request method's answer.
template<class Ret, class Arg>
bool Issue(Norvaneapi& api, bool (Norvaneapi::*method)(const Arg&, void*, void*), const Arg& arg, Outcome& outcome)
{
    return (api.*method)(arg, &outcome, reinterpret_cast<void*>(&Finished<Ret>));
}

// Issues a call, waits for its callback and hands the result record to `read`.
template<class Ret, class Arg, class Read>
int Call(Norvaneapi& api, bool (Norvaneapi::*method)(const Arg&, void*, void*), const Arg& arg, Read read)
{
    Outcome outcome;
    outcome.inspect = [&read](common_Ret* ret) { read(*static_cast<Ret*>(ret)); };
    if (!Issue<Ret>(api, method, arg, outcome))
        return -2;
    if (!outcome.wait())
        return -3;
    return outcome.code;
}

QJsonObject BodyObject(const RecordedRequest& request);
