/*
 * Serves what a client reads at startup and its news counters, building each answer from defaults
 * overlaid with the test state at request time. A change to the state therefore shows in the next
 * request without registering the routes again. The configuration answers need no user, while the
 * news answer is built only after the token check yields one.
 */
#include "LoopbackService.h"
#include "ServiceRoutes.h"
#include "ServiceTokens.h"

#include <QJsonDocument>
#include <QMutexLocker>

// The configuration of the edge and event servers (each server's base URL itself) and the news
// counters of the edge server. A test changes them under "config" and "news" of the state.
namespace {

// A key set in the state wins and the other defaults stay: an edge setting of room_max_usercount 5
// gives 5 beside version "v3". Keys without a default are added too.
QJsonObject configOf(LoopbackService& service, const QString& role, const QJsonObject& defaults)
{
    QMutexLocker lock(&service.stateMutex());
    QJsonObject config = defaults;
    const QJsonObject set = service.state().value(QStringLiteral("config")).toObject().value(role).toObject();
    for (auto it = set.begin(); it != set.end(); ++it)
        config.insert(it.key(), it.value());
    return config;
}

void answerConfig(LoopbackService& service, ServiceRole role, const QJsonObject& defaults)
{
    // The handler runs long after this function returns, so role and defaults are captured by
    // value. The service is captured by reference and must outlive its routes.
    service.route(role, "GET", QStringLiteral("/"),
                  [&service, role, defaults](const RecordedRequest&, const QStringList&, ServiceReply& reply) {
                      QJsonObject config = configOf(service, LoopbackService::roleName(role), defaults);
                      config.remove(QStringLiteral("hold_ms")); // the stand-in's own knob
                      reply.body = QJsonDocument(config).toJson(QJsonDocument::Compact);
                  });
}

} // namespace

void RegisterConfigRoutes(LoopbackService& service)
{
    answerConfig(service, ServiceRole::Edge,
                 {{"version", "v3"}, {"room_max_usercount", 100}, {"room_name_usercount", 4}});
    answerConfig(service, ServiceRole::Event, {{"version", "v3"}, {"lp_idle_time", 1}, {"lp_wait_timeout", 30}});

    service.route(ServiceRole::Edge, "GET", QStringLiteral("/v[0-9]+/news/([0-9]+)"),
                  [&service](const RecordedRequest& request, const QStringList&, ServiceReply& reply) {
                      if (ServiceTokens::authorizedUser(service, request, reply) == 0)
                          return;
                      QMutexLocker lock(&service.stateMutex());
                      const QJsonObject news = service.state().value(QStringLiteral("news")).toObject();
                      // The zeros keep these four keys in the answer when the state has no news.
                      QJsonObject counters{{"newsgroup", 0}, {"chat", 0}, {"informfeed", 0}, {"informwatch", 0}};
                      for (auto it = news.begin(); it != news.end(); ++it)
                          counters.insert(it.key(), it.value());
                      reply.body = QJsonDocument(counters).toJson(QJsonDocument::Compact);
                  });
}
