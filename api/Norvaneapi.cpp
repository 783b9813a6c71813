#include "Norvaneapi.h"

#include "ApiLog.h"
#include "ApiReply.h"
#include "ApiShared.h"
#include "TlsSessionBound.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QTimer>
#include <QWidget>

QPointer<QWidget> Norvaneapi::mainWidget_;
std::atomic<bool> Norvaneapi::suspend_{false};
std::atomic<int> Norvaneapi::expiresIn_{0};
std::atomic<int> Norvaneapi::eventIdleTime_{1};
std::atomic<int> Norvaneapi::eventWaitTimeout_{40};
const tag_default_success_values Norvaneapi::default_success_values_;

namespace {
std::atomic<int> requestTimeoutMs{Norvaneapi::DefaultRequestTimeoutMs};
std::atomic<int> uploadTimeoutMs{Norvaneapi::DefaultUploadTimeoutMs};
} // namespace

Norvaneapi::Norvaneapi(QObject* parent)
    : QObject(parent)
{
    ApiLog::reloadSettings();
    ApiShared::ensureUserAgent();
    eventManager_ = new QNetworkAccessManager(this);
    manager_ = new QNetworkAccessManager(this);
    sessionBound_ = new TlsSessionBound(manager_);
    connectFinished(true);
}

Norvaneapi::~Norvaneapi()
{
    connectFinished(false);
    dropPending();
}

void Norvaneapi::Clear()
{
    connectFinished(false);
    dropPending();
    eventManager_->clearConnectionCache();
    manager_->clearConnectionCache();
    connectFinished(true);
}

void Norvaneapi::connectFinished(bool on)
{
    const QList<QNetworkAccessManager*> managers =
        findChildren<QNetworkAccessManager*>(QString(), Qt::FindDirectChildrenOnly);
    for (QNetworkAccessManager* manager : managers) {
        if (manager == eventManager_)
            continue;
        if (on)
            connect(manager, &QNetworkAccessManager::finished, this, &Norvaneapi::async_request_finished);
        else
            disconnect(manager, &QNetworkAccessManager::finished, this, &Norvaneapi::async_request_finished);
    }
}

// Aborts every pending request; its reply goes with its record, result and file (and with its
// own manager, when it had one), and no completion runs. The replies go at once, not later: the
// manager's network thread may be waiting for this thread to take one of their signals (the end of
// a TLS handshake), and dropping the connections waits for that thread, so a reply left for later
// would hold both threads until Qt gives up the wait after five seconds.
void Norvaneapi::dropPending()
{
    qDeleteAll(std::exchange(parsing_, {}));
    const QMap<QNetworkReply*, ApiReply*> pending = std::exchange(pending_, {});
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        QNetworkReply* reply = it.key();
        QNetworkAccessManager* manager = reply->manager();
        it.value()->timer->stop();
        reply->abort();
        delete reply;
        if (isOwnConnectionManager(manager))
            manager->deleteLater();
    }
}

QNetworkAccessManager* Norvaneapi::ownConnectionManager()
{
    auto* manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &Norvaneapi::async_request_finished);
    return manager;
}

bool Norvaneapi::isOwnConnectionManager(const QNetworkAccessManager* manager) const
{
    return manager != manager_ && manager != eventManager_;
}

int Norvaneapi::GetRequestCount() const
{
    return pending_.size() + parsing_.size();
}

bool Norvaneapi::SessionExist()
{
    return !ApiShared::accessToken().isEmpty();
}

QUrl Norvaneapi::GetRequestUrl(const server_info& role)
{
    switch (role.scheme) {
    case 2:
        return QUrl(QStringLiteral("https://%1:%2").arg(role.host).arg(ApiShared::servicePort()), QUrl::TolerantMode);
    case 1:
        return QUrl(QStringLiteral("http://%1").arg(role.host), QUrl::TolerantMode);
    default:
        return QUrl();
    }
}

QString Norvaneapi::GetAccessToken()
{
    return ApiShared::accessToken();
}

QString Norvaneapi::GetRefreshToken()
{
    return ApiShared::refreshToken();
}

QString Norvaneapi::GetAuthHost()
{
    return ApiShared::serverInfo(ApiRole::Auth).host;
}

int Norvaneapi::GetEventIdleTime()
{
    return eventIdleTime_;
}

bool Norvaneapi::GetSuspend()
{
    return suspend_;
}

void Norvaneapi::SetAccessToken(const QString& token)
{
    ApiShared::setAccessToken(token);
}

void Norvaneapi::SetRefreshToken(const QString& token)
{
    ApiShared::setRefreshToken(token);
}

void Norvaneapi::SetTokenType(const QString& type)
{
    ApiShared::setTokenType(type);
}

void Norvaneapi::SetExpiresIn(int seconds)
{
    expiresIn_ = seconds;
}

void Norvaneapi::SetSuspend(bool suspend)
{
    suspend_ = suspend;
}

void Norvaneapi::SetMainWindow(QWidget* window)
{
    mainWidget_ = window;
}

void Norvaneapi::SetServerInfo(server_info auth, server_info edge, server_info event, server_info file)
{
    ApiShared::setServerInfo(ApiRole::Auth, auth);
    ApiShared::setServerInfo(ApiRole::Edge, edge);
    ApiShared::setServerInfo(ApiRole::Event, event);
    ApiShared::setServerInfo(ApiRole::File, file);
}

void Norvaneapi::SetDispatcherInfo(api_version version, const QString& host)
{
    ApiShared::setVersion(version == 1 ? QStringLiteral("v1") : QStringLiteral("v3"));
    server_info dispatcher = ApiShared::serverInfo(ApiRole::Dispatcher);
    dispatcher.scheme = 2;
    dispatcher.host = host;
    dispatcher.type = QStringLiteral("dispatcher");
    ApiShared::setServerInfo(ApiRole::Dispatcher, dispatcher);
}

void Norvaneapi::SetServicePort(int port)
{
    ApiShared::setServicePort(port);
}

int Norvaneapi::GetServicePort()
{
    return ApiShared::servicePort();
}

QSslConfiguration Norvaneapi::GetTlsConfiguration()
{
    return ApiShared::tlsConfiguration();
}

void Norvaneapi::SetExtraCaCertificates(const QList<QSslCertificate>& certificates)
{
    ApiShared::setExtraCaCertificates(certificates);
}

void Norvaneapi::SetRequestTimeouts(int requestMs, int uploadMs)
{
    requestTimeoutMs = requestMs;
    uploadTimeoutMs = uploadMs;
}

int Norvaneapi::GetRequestTimeout()
{
    return requestTimeoutMs;
}

int Norvaneapi::GetUploadTimeout()
{
    return uploadTimeoutMs;
}

QString GetLocalMachineIP()
{
    const QHostAddress loopback(QHostAddress::LocalHost);
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && address != loopback)
            return address.toString();
    }
    return QString();
}
