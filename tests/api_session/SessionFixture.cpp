#include "SessionFixture.h"

#include "common/foundation/Logger.h"
#include "platform/Registry.h"
#include "routes/ServiceRoutes.h"

#include <QFile>
#include <QMutexLocker>
#include <QSslCertificate>
#include <QTest>

bool SessionFixture::start()
{
    if (!service_.loadDemoData(LoopbackService::defaultDemoData()))
        return false;
    RegisterServiceRoutes(service_);
    if (!service_.start())
        return false;
    Norvaneapi::SetServicePort(service_.port());
    Norvaneapi::SetExtraCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    reset();
    return true;
}

void SessionFixture::reset()
{
    service_.clearFaults();
    service_.clearRequests();
    service_.loadDemoData(LoopbackService::defaultDemoData());
    const auto role = [](ServiceRole r) {
        server_info info;
        info.host = LoopbackService::host(r);
        info.type = LoopbackService::roleName(r);
        return info;
    };
    Norvaneapi::SetDispatcherInfo(api_version_3, LoopbackService::host(ServiceRole::Dispatcher));
    Norvaneapi::SetServerInfo(role(ServiceRole::Auth), role(ServiceRole::Edge), role(ServiceRole::Event),
                              role(ServiceRole::File));
    Norvaneapi::SetAccessToken(QString());
    Norvaneapi::SetRefreshToken(QString());
    Norvaneapi::SetTokenType(QString());
    Norvaneapi::SetExpiresIn(0);
    Norvaneapi::eventIdleTime_ = 1;
    Norvaneapi::eventWaitTimeout_ = 40;
}

void SessionFixture::setState(const QString& key, const QJsonValue& value)
{
    QMutexLocker lock(&service_.stateMutex());
    service_.state().insert(key, value);
}

void SessionFixture::setConfig(const QString& role, const QJsonObject& config)
{
    QMutexLocker lock(&service_.stateMutex());
    QJsonObject all = service_.state().value(QStringLiteral("config")).toObject();
    all.insert(role, config);
    service_.state().insert(QStringLiteral("config"), all);
}

QList<RecordedRequest> SessionFixture::requests(ServiceRole role, const QByteArray& method) const
{
    QList<RecordedRequest> out;
    const QList<RecordedRequest> all = service_.requests();
    for (const RecordedRequest& request : all)
        if (request.role == role && request.method == method)
            out.append(request);
    return out;
}

bool SessionFixture::signIn(Norvaneapi& api)
{
    CallProbe<post_session_Ret> probe;
    return api.post_session(demoSignIn(), probe.context(), probe.callback()) &&
           QTest::qWaitFor([&] { return probe.calls > 0; }, WaitMs) && probe.code == 0;
}

bool SessionFixture::refresh(Norvaneapi& api)
{
    post_token_Arg arg;
    arg.refresh_token = Norvaneapi::GetRefreshToken();
    CallProbe<post_token_Ret> probe;
    return api.post_token(arg, probe.context(), probe.callback()) &&
           QTest::qWaitFor([&] { return probe.calls > 0; }, WaitMs) && probe.code == 0;
}

post_session_Arg SessionFixture::demoSignIn()
{
    post_session_Arg arg;
    arg.username = demoLogin();
    arg.password = demoPassword();
    arg.client_id = QStringLiteral("desktop");
    arg.client_secret = QStringLiteral("s3cret");
    return arg;
}

void EnableLibraryLog()
{
    OpenRegistryKey(Logger::SettingsKeyPath())->setValue(QStringLiteral("trace"), 2);
    QFile::remove(Logger::FilePath());
    Norvaneapi reload; // every new object reads the switches again
}

QByteArray ReadLibraryLog()
{
    QFile f(Logger::FilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
