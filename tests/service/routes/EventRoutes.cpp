/*
 * Holds a client's GET open until events wait for its user, and lets other code put events there.
 * The queues live in the service's JSON state under "event_queue", an array of events per user id,
 * oldest first. A poll looks at its array again and again, giving up the state mutex while it
 * sleeps so that other requests can append. QueueServiceEvent takes that mutex itself; the
 * functions that receive the state object take no lock and leave it to their caller.
 */
#include "ContentState.h"
#include "DirectoryState.h"
#include "LoopbackService.h"
#include "ServiceEvents.h"
#include "ServiceRoutes.h"
#include "ServiceTokens.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>

#include <chrono>
#include <memory>
#include <thread>

// The event server: the long poll, the client's state report and the events resource, plus a
// "/_service/events" path of the stand-in's own through which a person or a script queues events.
namespace {

constexpr int kDefaultWaitSeconds = 30;
// How often a waiting poll looks at its queue; the stand-in needs no finer wake-up.
constexpr std::chrono::milliseconds kPollSlice(10);

const QString kQueue = QStringLiteral("event_queue");
// A counter, not a flag: a poll ends when the number differs from the one it read at its start, so
// nothing has to reset it.
const QString kRelease = QStringLiteral("event_release");

// The server's own wait: "hold_ms" of the event configuration when a test set it, else its
// "lp_wait_timeout" in seconds.
int holdMilliseconds(const QJsonObject& state)
{
    const QJsonObject config =
        state.value(QStringLiteral("config")).toObject().value(QStringLiteral("event")).toObject();
    // A numeric hold_ms wins even when it is 0, which makes a poll look once and answer. With
    // hold_ms 250 the wait is 250 ms whatever lp_wait_timeout says.
    if (config.value(QStringLiteral("hold_ms")).isDouble())
        return config.value(QStringLiteral("hold_ms")).toInt();
    // Seconds become milliseconds: lp_wait_timeout 5 gives 5000, and a missing or non-numeric
    // value gives 30 * 1000 = 30000.
    return config.value(QStringLiteral("lp_wait_timeout")).toInt(kDefaultWaitSeconds) * 1000;
}

// Removes and returns the user's whole queue, so an event is handed out once; a user without a
// queue yields an empty array. The state mutex must be held.
QJsonArray takeQueue(QJsonObject& state, quint64 user)
{
    QJsonObject queues = state.value(kQueue).toObject();
    const QJsonArray events = queues.take(QString::number(user)).toArray();
    // The removal was made on a copy, so it takes effect only when written back.
    state.insert(kQueue, queues);
    return events;
}

void poll(LoopbackService& service, const RecordedRequest& request, ServiceReply& reply)
{
    const quint64 user = ServiceTokens::authorizedUser(service, request, reply);
    if (user == 0)
        return;
    QJsonArray events;
    {
        // Deadline, release count and generation are read under the lock before the first look, so
        // a later release or reload shows up as a difference.
        QMutexLocker lock(&service.stateMutex());
        const QDeadlineTimer deadline(holdMilliseconds(service.state()));
        const int release = service.state().value(kRelease).toInt();
        // A poll of a client that has gone may still wait here when a test loads the state afresh:
        // it ends then, and the events queued for the next client stay for that client.
        const int generation = service.stateGeneration();
        for (;;) {
            if (service.stateGeneration() != generation)
                break;
            // Taking comes before the exit tests, so events already queued are still delivered
            // when the hold is 0, the deadline has passed or a release has just come.
            events = takeQueue(service.state(), user);
            if (!events.isEmpty() || deadline.hasExpired() || service.state().value(kRelease).toInt() != release ||
                service.isStopping())
                break;
            // Keeping the mutex through the sleep would shut out the very requests that queue
            // events or raise the release count.
            lock.unlock();
            std::this_thread::sleep_for(kPollSlice);
            lock.relock();
        }
    }
    // A wait that ended without events answers in the same form, with an empty array.
    reply.body = QJsonDocument(QJsonObject{{"events", events}}).toJson(QJsonDocument::Compact);
}

void putState(LoopbackService& service, const RecordedRequest& request, const QStringList& captures,
              ServiceReply& reply)
{
    const quint64 user = ServiceTokens::authorizedUser(service, request, reply);
    if (user == 0)
        return;
    QMutexLocker lock(&service.stateMutex());
    QJsonObject states = service.state().value(QStringLiteral("client_states")).toObject();
    // The route's pattern admits only digits after an optional minus sign, so toInt fails just on
    // overflow and then gives 0.
    const int state = captures.value(0).toInt();
    states.insert(QString::number(user), state);
    service.state().insert(QStringLiteral("client_states"), states);
    // The service confirms a state by answering it back.
    reply.body = QJsonDocument(QJsonObject{{QStringLiteral("state"), state}}).toJson(QJsonDocument::Compact);
}

void deleteEvents(LoopbackService& service, const RecordedRequest& request, ServiceReply& reply)
{
    const quint64 user = ServiceTokens::authorizedUser(service, request, reply);
    if (user == 0)
        return;
    QMutexLocker lock(&service.stateMutex());
    // The returned events are dropped on purpose; an empty queue gets the same 204.
    takeQueue(service.state(), user);
    reply.status = 204;
}

// Body: {"user": <id>, "events": [<event>, ...]}.
void queueFromRequest(LoopbackService& service, const RecordedRequest& request, ServiceReply& reply)
{
    // Text that is not JSON parses to a null document, whose object is empty, so user becomes 0
    // and the check below answers 400.
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const quint64 user = quint64(body.value(QStringLiteral("user")).toDouble());
    const QJsonArray events = body.value(QStringLiteral("events")).toArray();
    if (user == 0 || events.isEmpty()) {
        reply.status = 400;
        reply.body = QByteArrayLiteral(R"({"error":"invalid_request"})");
        return;
    }
    // The lock is taken anew for each event, so a waiting poll may return with the first ones and
    // leave the rest to the next poll.
    for (const QJsonValue& event : events)
        QueueServiceEvent(service, user, event.toObject());
    reply.status = 204;
}

} // namespace

void QueueServiceEvent(LoopbackService& service, quint64 user, const QJsonObject& event)
{
    QMutexLocker lock(&service.stateMutex());
    QueueEventInState(service.state(), user, event);
}

// Appends to a copy and writes both levels back, since value() returns copies. With no queue yet
// for user 7, its entry becomes "7": [event].
void QueueEventInState(QJsonObject& state, quint64 user, const QJsonObject& event)
{
    QJsonObject queues = state.value(kQueue).toObject();
    QJsonArray queue = queues.value(QString::number(user)).toArray();
    queue.append(event);
    queues.insert(QString::number(user), queue);
    state.insert(kQueue, queues);
}

// Queues the event for each membership entry of the post's group, the actor's own included, unlike
// TellRoomMembers, which leaves the sender out. The name "new" gives the type "feed.new".
void QueueFeedEvent(QJsonObject& state, const QJsonObject& post, const char* name, quint64 actor)
{
    const QJsonValue group = post.value(QStringLiteral("group"));
    const QJsonObject data{{QStringLiteral("team"), post.value(QStringLiteral("team"))},
                           {QStringLiteral("feedgroup"), group},
                           {QStringLiteral("feed"), post.value(QStringLiteral("id"))},
                           {QStringLiteral("watch"), 0},
                           {QStringLiteral("push"), post.value(QStringLiteral("push")).toInt()},
                           {QStringLiteral("reply"), 0},
                           {QStringLiteral("inform"), 0},
                           {QStringLiteral("user"), qint64(actor)}};
    const QJsonObject event{{QStringLiteral("type"), QStringLiteral("feed.") + QLatin1String(name)},
                            {QStringLiteral("feed"), data}};
    for (const QJsonValue& member : state.value(QStringLiteral("feedgroup_members")).toArray()) {
        const QJsonObject m = member.toObject();
        // Going through QVariant lets an id stored as the string "12" match the number 12.
        if (m.value(QStringLiteral("feedgroup")).toVariant().toULongLong() == group.toVariant().toULongLong())
            QueueEventInState(state, m.value(QStringLiteral("user")).toVariant().toULongLong(), event);
    }
}

void QueueTransferEvent(QJsonObject& state, quint64 peer, const QString& relayKey)
{
    QueueEventInState(state, peer,
                      QJsonObject{{QStringLiteral("type"), QStringLiteral("etc.transfer")},
                                  {QStringLiteral("etc"), QJsonObject{{QStringLiteral("relaykey"), relayKey}}}});
}

// Room, message and user ids go out as strings, while team is passed on as the room stores it.
void TellRoomMembers(QJsonObject& state, const QJsonObject& room, quint64 from, const char* name, quint64 msg)
{
    const QJsonObject data{{QStringLiteral("team"), room.value(QStringLiteral("team"))},
                           {QStringLiteral("room"), QString::number(StateId(room.value(QStringLiteral("id"))))},
                           {QStringLiteral("msg"), QString::number(msg)},
                           {QStringLiteral("user"), QString::number(from)},
                           {QStringLiteral("alert"), 1},
                           {QStringLiteral("name"), room.value(QStringLiteral("name"))}};
    const QJsonObject event{{QStringLiteral("type"), QStringLiteral("chat.%1").arg(QLatin1String(name))},
                            {QStringLiteral("chat"), data}};
    for (quint64 member : ValueIds(room.value(QStringLiteral("users")))) {
        if (member != from)
            QueueEventInState(state, member, event);
    }
}

// Ends the polls waiting now, not later ones: when the count goes from 3 to 4, a poll that began
// at 3 stops at its next look, while one starting afterwards reads 4 and waits as usual.
void ReleaseServiceEventPolls(LoopbackService& service)
{
    QMutexLocker lock(&service.stateMutex());
    service.state().insert(kRelease, service.state().value(kRelease).toInt() + 1);
}

void RegisterEventRoutes(LoopbackService& service)
{
    // A held poll must not delay the stand-in program's exit. The guard lives as long as the poll
    // route, so the connection ends with the service.
    auto guard = std::make_shared<QObject>();
    // Without an application object there is no quit signal to connect to, and the routes are
    // registered all the same.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, guard.get(),
                         [&service] { ReleaseServiceEventPolls(service); });

    service.route(ServiceRole::Event, "GET", QStringLiteral("/v[0-9]+/events"),
                  [&service, guard](const RecordedRequest& request, const QStringList&, ServiceReply& reply) {
                      poll(service, request, reply);
                  });
    service.route(ServiceRole::Event, "PUT", QStringLiteral("/v[0-9]+/events/(-?[0-9]+)"),
                  [&service](const RecordedRequest& request, const QStringList& captures, ServiceReply& reply) {
                      putState(service, request, captures, reply);
                  });
    service.route(ServiceRole::Event, "DELETE", QStringLiteral("/v[0-9]+/events"),
                  [&service](const RecordedRequest& request, const QStringList&, ServiceReply& reply) {
                      deleteEvents(service, request, reply);
                  });
    service.route(ServiceRole::Event, "POST", QStringLiteral("/_service/events"),
                  [&service](const RecordedRequest& request, const QStringList&, ServiceReply& reply) {
                      queueFromRequest(service, request, reply);
                  });
}
