#pragma once

#include "ApiRequest.h"
#include "ServerInfo.h"

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>

// The state that every Norvaneapi object on every thread shares: tokens, server roles, version,
// User-Agent and the trust of the service. Each accessor holds one lock for its read or write.
namespace ApiShared {

struct Session
{
    QString tokenType;
    QString accessToken;
};

QString version();
void setVersion(const QString& version);
Session session();
QString accessToken();
void setAccessToken(const QString& token);
QString refreshToken();
void setRefreshToken(const QString& token);
void setTokenType(const QString& type);
server_info serverInfo(ApiRole role);
void setServerInfo(ApiRole role, const server_info& info);
QString userAgent();
void ensureUserAgent();
int servicePort();
void setServicePort(int port);
// What every request trusts and offers: the system's certificates and the extra ones.
QSslConfiguration tlsConfiguration();
void setExtraCaCertificates(const QList<QSslCertificate>& certificates);

} // namespace ApiShared
