#pragma once

#include "LoopbackService.h"
#include "Norvaneapi.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>

#include <functional>

// The loopback service with every route, and the library's statics pointed at it. Each test class
// owns one; init() puts the service and the library back to a signed-out start.
class SessionFixture
{
public:
    bool start();
    void reset();

    LoopbackService& service() { return service_; }
    // Changes a value of the service state under its lock.
    void setState(const QString& key, const QJsonValue& value);
    void setConfig(const QString& role, const QJsonObject& config);
    QList<RecordedRequest> requests(ServiceRole role, const QByteArray& method) const;

    // A member of the demo data, and its password.
    static constexpr quint64 DemoUser = 1001;
    static QString demoLogin() { return QStringLiteral("demo"); }
    static QString demoPassword() { return QStringLiteral("demo"); }
    static post_session_Arg demoSignIn();
    // Signs the demo member in through api and waits for the answer.
    bool signIn(Norvaneapi& api);
    // Renews the tokens with the refresh token held now and waits for the answer.
    bool refresh(Norvaneapi& api);

    // The bound of every wait for a callback.
    static constexpr int WaitMs = 10000;

private:
    LoopbackService service_;
};

// The caller's side of one asynchronous call: counts callbacks and keeps what the test looks at,
// since the result record dies when the callback returns.
template<class Ret>
class CallProbe
{
public:
    explicit CallProbe(std::function<void(const Ret&)> keep = {})
        : keep_(std::move(keep))
    {}

    void* context() { return this; }
    static void* callback() { return reinterpret_cast<void*>(&CallProbe::finished); }

    int calls = 0;
    int code = -1;
    int retry = 0;

private:
    static void finished(void* context, Ret* ret)
    {
        auto* probe = static_cast<CallProbe*>(context);
        ++probe->calls;
        probe->code = ret->code;
        probe->retry = ret->arg.retry;
        if (probe->keep_)
            probe->keep_(*ret);
    }

    std::function<void(const Ret&)> keep_;
};

// The library's log file, with every line up to level 2 written from now on.
void EnableLibraryLog();
QByteArray ReadLibraryLog();
