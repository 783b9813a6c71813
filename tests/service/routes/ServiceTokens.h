#pragma once

#include <QJsonObject>
#include <QString>

class LoopbackService;
struct RecordedRequest;
struct ServiceReply;

// The stand-in's OAuth tokens, kept in the service state under "tokens" (access tokens) and
// "refresh_tokens". An access token is valid until its "expires" second has passed.
namespace ServiceTokens {

struct Grant
{
    QString accessToken;
    QString refreshToken;
    qint64 expiresIn = 0;
};

// Callers hold the service's state mutex around all of these.
Grant issue(QJsonObject& state, quint64 user);
// Registers a known access token, as tests and the demo do.
void insertAccessToken(QJsonObject& state, const QString& token, quint64 user);
quint64 userOfAccessToken(const QJsonObject& state, const QString& token); // 0 unless valid
quint64 takeRefreshToken(QJsonObject& state, const QString& token);        // 0 unless known; spent
qint64 remainingSeconds(const QJsonObject& state, const QString& token);

// The member the request's "Authorization: <type> <token>" names; when it names none, the reply
// becomes the refusal of an invalid token and the answer is 0.
quint64 authorizedUser(LoopbackService& service, const RecordedRequest& request, ServiceReply& reply);
void refuseInvalidToken(ServiceReply& reply);

} // namespace ServiceTokens
