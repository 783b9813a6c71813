#pragma once

#include "LoopbackService.h"
#include "Norvaneapi.h"

#include <QByteArray>
#include <QFile>
#include <QtTest>

#include <functional>

constexpr int kWaitMs = 15000;

// What one call handed to its callback: the code, and the test's look at the record while it lives.
struct Outcome
{
    int callbacks = 0;
    int code = 0;
    std::function<void(const void*)> check;
};

template<class Ret>
void Finished(void* context, Ret* ret)
{
    auto* outcome = static_cast<Outcome*>(context);
    ++outcome->callbacks;
    outcome->code = ret->code;
    if (outcome->check)
        outcome->check(ret);
}

template<class Ret>
void* CallbackOf()
{
    return reinterpret_cast<void*>(&Finished<Ret>);
}

// Sends one call and waits for its callback; false when nothing was sent or no callback came.
template<class Ret, class Arg>
bool Call(Norvaneapi& api, bool (Norvaneapi::*method)(const Arg&, void*, void*), const Arg& arg,
          std::function<void(const Ret&)> check = {}, int* code = nullptr)
{
    Outcome outcome;
    if (check)
        outcome.check = [&check](const void* ret) { check(*static_cast<const Ret*>(ret)); };
    if (!(api.*method)(arg, &outcome, CallbackOf<Ret>()))
        return false;
    const bool done = QTest::qWaitFor([&] { return outcome.callbacks > 0; }, kWaitMs);
    if (code)
        *code = outcome.code;
    return done;
}

// An argument record with some members set.
template<class Arg, class Set>
Arg With(Set set)
{
    Arg arg;
    set(arg);
    return arg;
}

// Shared by the test areas that drive the library against the stand-in service.
//
// The loopback service with the demo data and every route, the library pointed at it with the
// dispatcher's API version (by default "v3"), signed in as the demo member with the token "tok"
// once reset() has run.
class ServiceFixture
{
public:
    bool start(api_version version = api_version_3);
    void reset(); // before each test: token back, faults and recorded requests gone
    // Every role on the loopback service (true) or the file role elsewhere, so that the loopback
    // file address counts as a foreign host.
    static void configureRoles(bool fileOnLoopback = true);
    void answer(ServiceRole role, const QByteArray& method, int status, const QByteArray& body, int times = 1);
    RecordedRequest lastRequest() const;
    // The recorded requests whose path contains pathPart.
    QList<RecordedRequest> requests(const QByteArray& pathPart) const;
    // Those of one method.
    QList<RecordedRequest> requests(const QByteArray& method, const QByteArray& pathPart) const;

    LoopbackService service;
};

#ifdef NORVANE_TEST_DATA
// A reply fixture from the "fixtures" folder of the test area that includes this header.
inline QByteArray Fixture(const QString& name)
{
    QFile file(QStringLiteral(NORVANE_TEST_DATA "/fixtures/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
#endif
