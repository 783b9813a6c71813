#include "ApiShared.h"

#include "TlsTrust.h"
#include "UserAgent.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSslConfiguration>
#include <QSslSocket>

#include <optional>

namespace {

struct State
{
    QMutex mutex;
    QString version;
    QString accessToken;
    QString refreshToken;
    QString tokenType;
    server_info roles[5];
    QString userAgent;
    int servicePort = 443;
    // Made when first asked for: a TLS configuration loads the TLS library, which the first window
    // does not wait for.
    std::optional<QSslConfiguration> tls;
};

State& state()
{
    static State s;
    return s;
}

template<class T>
T locked(const T& value)
{
    QMutexLocker lock(&state().mutex);
    return value;
}

template<class T>
void lockedSet(T& target, const T& value)
{
    QMutexLocker lock(&state().mutex);
    target = value;
}

QSslConfiguration Verified(QSslConfiguration tls)
{
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return tls;
}

} // namespace

namespace ApiShared {

QString version()
{
    return locked(state().version);
}

void setVersion(const QString& version)
{
    lockedSet(state().version, version);
}

Session session()
{
    QMutexLocker lock(&state().mutex);
    return {state().tokenType, state().accessToken};
}

QString accessToken()
{
    return locked(state().accessToken);
}

void setAccessToken(const QString& token)
{
    lockedSet(state().accessToken, token);
}

QString refreshToken()
{
    return locked(state().refreshToken);
}

void setRefreshToken(const QString& token)
{
    lockedSet(state().refreshToken, token);
}

void setTokenType(const QString& type)
{
    lockedSet(state().tokenType, type);
}

server_info serverInfo(ApiRole role)
{
    return locked(state().roles[int(role)]);
}

void setServerInfo(ApiRole role, const server_info& info)
{
    lockedSet(state().roles[int(role)], info);
}

QString userAgent()
{
    return locked(state().userAgent);
}

void ensureUserAgent()
{
    QMutexLocker lock(&state().mutex);
    if (state().userAgent.isNull())
        state().userAgent = BuildUserAgent();
}

int servicePort()
{
    return locked(state().servicePort);
}

void setServicePort(int port)
{
    lockedSet(state().servicePort, port);
}

QSslConfiguration tlsConfiguration()
{
    QMutexLocker lock(&state().mutex);
    if (!state().tls)
        state().tls = Verified(QSslConfiguration::defaultConfiguration());
    return *state().tls;
}

void setExtraCaCertificates(const QList<QSslCertificate>& certificates)
{
    // Built once here rather than per request.
    const QSslConfiguration tls = Verified(certificates.isEmpty() ? QSslConfiguration::defaultConfiguration()
                                                                  : TlsTrust::DefaultWith(certificates));
    QMutexLocker lock(&state().mutex);
    state().tls = tls;
}

} // namespace ApiShared
