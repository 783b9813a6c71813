#include "ServiceTokens.h"

#include "LoopbackService.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QRandomGenerator>

namespace ServiceTokens {
namespace {

constexpr qint64 kDefaultLifetime = 3600;

QString randomToken()
{
    quint64 words[3];
    QRandomGenerator::global()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

qint64 lifetime(const QJsonObject& state)
{
    const QJsonValue v = state.value(QStringLiteral("config"))
                             .toObject()
                             .value(QStringLiteral("auth"))
                             .toObject()
                             .value(QStringLiteral("token_lifetime"));
    return v.isDouble() ? qint64(v.toDouble()) : kDefaultLifetime;
}

QJsonObject accessEntry(const QJsonObject& state, const QString& token)
{
    return state.value(QStringLiteral("tokens")).toObject().value(token).toObject();
}

} // namespace

void insertAccessToken(QJsonObject& state, const QString& token, quint64 user)
{
    const qint64 expires = QDateTime::currentSecsSinceEpoch() + lifetime(state);
    QJsonObject tokens = state.value(QStringLiteral("tokens")).toObject();
    tokens.insert(token, QJsonObject{{"user", double(user)}, {"expires", double(expires)}});
    state.insert(QStringLiteral("tokens"), tokens);
}

Grant issue(QJsonObject& state, quint64 user)
{
    Grant grant;
    grant.accessToken = randomToken();
    grant.refreshToken = randomToken();
    grant.expiresIn = lifetime(state);
    insertAccessToken(state, grant.accessToken, user);
    QJsonObject refresh = state.value(QStringLiteral("refresh_tokens")).toObject();
    refresh.insert(grant.refreshToken, double(user));
    state.insert(QStringLiteral("refresh_tokens"), refresh);
    return grant;
}

qint64 remainingSeconds(const QJsonObject& state, const QString& token)
{
    const QJsonObject entry = accessEntry(state, token);
    if (entry.isEmpty())
        return 0;
    return qMax<qint64>(0,
                        qint64(entry.value(QStringLiteral("expires")).toDouble()) - QDateTime::currentSecsSinceEpoch());
}

quint64 userOfAccessToken(const QJsonObject& state, const QString& token)
{
    if (token.isEmpty() || remainingSeconds(state, token) <= 0)
        return 0;
    return quint64(accessEntry(state, token).value(QStringLiteral("user")).toDouble());
}

quint64 takeRefreshToken(QJsonObject& state, const QString& token)
{
    QJsonObject refresh = state.value(QStringLiteral("refresh_tokens")).toObject();
    const quint64 user = quint64(refresh.value(token).toDouble());
    if (token.isEmpty() || user == 0)
        return 0;
    refresh.remove(token);
    state.insert(QStringLiteral("refresh_tokens"), refresh);
    return user;
}

quint64 authorizedUser(LoopbackService& service, const RecordedRequest& request, ServiceReply& reply)
{
    const QByteArray header = request.headers.value("authorization");
    const int blank = header.indexOf(' ');
    quint64 user = 0;
    if (blank > 0) {
        QMutexLocker lock(&service.stateMutex());
        user = userOfAccessToken(service.state(), QString::fromUtf8(header.mid(blank + 1)));
    }
    if (user == 0)
        refuseInvalidToken(reply);
    return user;
}

void refuseInvalidToken(ServiceReply& reply)
{
    reply.status = 401;
    reply.body = QByteArrayLiteral(R"({"error":"invalid_token"})");
}

} // namespace ServiceTokens
