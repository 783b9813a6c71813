/*
 * Plays the other members' side of a chaos run: ActAsService() edits the service's JSON state as
 * one of them would and queues the event that tells the client, while PlantFault() arms a failure
 * for a coming call. Weighted draws lead from ActAsService() through ActInRoom() or ActInFeed() to
 * a single action; a missing room, post or fellow group member turns the action into an invitation
 * or a new post. Arrays and objects read from the state are copies, so a change counts only once
 * it is written back. Every choice comes from the caller's generator, so adding or reordering a
 * draw changes what a given seed replays.
 */
#include "ServiceActions.h"

#include "LoopbackService.h"
#include "routes/ContentState.h"
#include "routes/DirectoryState.h"
#include "routes/ServiceEvents.h"

#include <QJsonArray>
#include <QMutexLocker>

#include <array>

namespace {

const QString kRooms = QStringLiteral("rooms");
const QString kMessages = QStringLiteral("messages");
const QString kPosts = QStringLiteral("posts");
const QString kMembers = QStringLiteral("feedgroup_members");
const QString kUsers = QStringLiteral("users");
const QString kRelays = QStringLiteral("relays");
constexpr quint64 kTeam = 10;
// Members of the demo team who are neither of the two accounts.
constexpr std::array<quint64, 3> kOthers{1003, 1004, 1005};
// %1 takes a number from NewId(), which ties a text seen on the screen to the step that wrote it.
const QString kEmojiText = QStringLiteral("chaos \U0001F600 \u00e9\u00e8 %1");

// The list must not be empty: the distribution includes both bounds, and an upper bound of -1 is
// undefined behaviour. Callers test for an empty list first.
template<class List>
auto Pick(const List& list, std::mt19937_64& random)
{
    return list.at(int(std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(random)));
}

quint64 Other(quint64 me, std::mt19937_64& random)
{
    const quint64 other = kOthers[std::uniform_int_distribution<size_t>(0, kOthers.size() - 1)(random)];
    return other == me ? 1003 : other;
}

// The indexes in "rooms" of the rooms the member is in.
QVector<int> RoomsOf(const QJsonObject& state, quint64 me)
{
    // Positions rather than ids, because PutEntry() and removeAt() address a room by its place.
    // They hold only until "rooms" next loses an entry, so they are gathered anew for each action.
    QVector<int> rooms;
    const QJsonArray all = state.value(kRooms).toArray();
    for (int i = 0; i < all.size(); ++i)
        if (ValueIds(all.at(i).toObject().value(kUsers)).contains(me))
            rooms.append(i);
    return rooms;
}

// Someone of the room but the member; another member of the team when it is the only one.
quint64 OtherInRoom(const QJsonObject& room, quint64 me, std::mt19937_64& random)
{
    QVector<quint64> users = ValueIds(room.value(kUsers));
    // With users {me, 1004} this leaves 1004 to pick; with {me} alone nothing is left, and the one
    // returned is then not in the room.
    users.removeAll(me);
    return users.isEmpty() ? Other(me, random) : Pick(users, random);
}

QString RoomMessage(QJsonObject& state, QJsonObject room, quint64 me, std::mt19937_64& random)
{
    const quint64 from = OtherInRoom(room, me, random);
    // Ids are quint64 here, but QJsonValue has no constructor for that type, hence the qint64
    // casts wherever an id goes into JSON.
    const quint64 id = NewId(state);
    AppendEntry(state, kMessages,
                QJsonObject{{"id", qint64(id)},
                            {"room", room.value(QStringLiteral("id"))},
                            {"user", qint64(from)},
                            {"time", Now()},
                            {"text", kEmojiText.arg(id)}});
    // The event carries the id of the message just stored; the room events below pass 0, as they
    // concern no single entry.
    TellRoomMembers(state, room, from, "message", id);
    return QStringLiteral("message %1 from %2 in room %3").arg(id).arg(from).arg(StateId(room.value("id")));
}

QString RenameRoom(QJsonObject& state, QJsonObject room, int at, quint64 me, std::mt19937_64& random)
{
    const quint64 from = OtherInRoom(room, me, random);
    // Only this function's copy of the room changes here. PutEntry() stores it at its old place,
    // and the members are then told with the renamed copy.
    room.insert(QStringLiteral("name"), kEmojiText.arg(NewId(state)));
    PutEntry(state, kRooms, at, room);
    TellRoomMembers(state, room, from, "room", 0);
    return QStringLiteral("room %1 renamed by %2").arg(StateId(room.value("id"))).arg(from);
}

QString LeaveRoom(QJsonObject& state, QJsonObject room, int at, quint64 me, std::mt19937_64& random)
{
    const quint64 from = OtherInRoom(room, me, random);
    // Told while this copy of the room still lists the one who leaves; the shortened user list is
    // stored afterwards.
    TellRoomMembers(state, room, from, "detach", 0);
    QVector<quint64> users = ValueIds(room.value(kUsers));
    users.removeAll(from);
    room.insert(kUsers, IdArray(users));
    PutEntry(state, kRooms, at, room);
    return QStringLiteral("%1 left room %2").arg(from).arg(StateId(room.value("id")));
}

QString DeleteRoom(QJsonObject& state, const QJsonObject& room, int at, quint64 me, std::mt19937_64& random)
{
    const quint64 from = OtherInRoom(room, me, random);
    // The same "detach" event as for a leave, but the whole entry goes from the state.
    TellRoomMembers(state, room, from, "detach", 0);
    QJsonArray rooms = state.value(kRooms).toArray();
    // Rooms behind this one move down by one place, so positions found earlier no longer fit. The
    // room parameter refers to the caller's own copy and stays readable for the line returned
    // below.
    rooms.removeAt(at);
    state.insert(kRooms, rooms);
    return QStringLiteral("room %1 deleted by %2").arg(StateId(room.value("id"))).arg(from);
}

// Creates a room of two, the member and the one who invites. It is also what ActInRoom() does when
// the member is in no room, so that later steps have one to act in again.
QString InviteToRoom(QJsonObject& state, quint64 me, std::mt19937_64& random)
{
    const quint64 from = Other(me, random);
    const quint64 id = NewId(state);
    const QJsonObject room{{"id", qint64(id)},
                           {"team", qint64(kTeam)},
                           {"name", kEmojiText.arg(id)},
                           {"users", QJsonArray{qint64(me), qint64(from)}}};
    AppendEntry(state, kRooms, room);
    TellRoomMembers(state, room, from, "join", 0);
    return QStringLiteral("%1 invited the member to new room %2").arg(from).arg(id);
}

QString ActInRoom(QJsonObject& state, quint64 me, std::mt19937_64& random)
{
    const QVector<int> rooms = RoomsOf(state, me);
    if (rooms.isEmpty())
        return InviteToRoom(state, me, random);
    const int at = Pick(rooms, random);
    const QJsonObject room = state.value(kRooms).toArray().at(at).toObject();
    // Of ten equal draws, 0 and 1 rename, 2 leaves, 3 deletes, 4 invites and 5 to 9 write a
    // message: half of the room steps are messages, and rooms vanish no faster than a leave or a
    // delete in ten steps each.
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
    case 0:
    case 1:
        return RenameRoom(state, room, at, me, random);
    case 2:
        return LeaveRoom(state, room, at, me, random);
    case 3:
        return DeleteRoom(state, room, at, me, random);
    case 4:
        return InviteToRoom(state, me, random);
    default:
        return RoomMessage(state, room, me, random);
    }
}

// The feed groups the member belongs to.
QVector<quint64> GroupsOf(const QJsonObject& state, quint64 me)
{
    // Group ids, unlike the positions RoomsOf() returns: a membership is a row of its own with a
    // user and a feedgroup, and the feed actions look rows up by group.
    QVector<quint64> groups;
    for (const QJsonValue& value : state.value(kMembers).toArray()) {
        const QJsonObject m = value.toObject();
        if (StateId(m.value(QStringLiteral("user"))) == me)
            groups.append(StateId(m.value(QStringLiteral("feedgroup"))));
    }
    return groups;
}

QString Post(QJsonObject& state, quint64 group, quint64 me, std::mt19937_64& random)
{
    // The author is drawn from the team, without a look at who belongs to the group.
    const quint64 from = Other(me, random);
    const quint64 id = NewId(state);
    const QJsonObject post{{"id", qint64(id)},     {"team", qint64(kTeam)}, {"group", qint64(group)},
                           {"user", qint64(from)}, {"time", Now()},         {"text", kEmojiText.arg(id)}};
    AppendEntry(state, kPosts, post);
    // The feed event is built from the whole post, not from its id alone.
    QueueFeedEvent(state, post, "feed", from);
    return QStringLiteral("post %1 by %2 in group %3").arg(id).arg(from).arg(group);
}

// A like or a reply by another member on a post of the group.
QString ReactToPost(QJsonObject& state, quint64 group, quint64 me, std::mt19937_64& random)
{
    QVector<QJsonObject> posts;
    // Collects copies of the group's posts, whoever wrote them, so the member's own posts draw
    // reactions too.
    for (const QJsonValue& value : state.value(kPosts).toArray())
        if (StateId(value.toObject().value(QStringLiteral("group"))) == group)
            posts.append(value.toObject());
    if (posts.isEmpty())
        return Post(state, group, me, random);
    const QJsonObject post = Pick(posts, random);
    const quint64 from = Other(me, random);
    // Read through StateId() and held as qint64, ready for the "post" field of the like or the
    // reply.
    const qint64 postId = qint64(StateId(post.value(QStringLiteral("id"))));
    if (std::bernoulli_distribution(0.5)(random)) {
        AppendEntry(state, QStringLiteral("likes"),
                    QJsonObject{{"post", postId}, {"user", qint64(from)}, {"time", Now()}});
        // For a like or a reply the event is given the post reacted to, with the kind of reaction
        // and its author beside it. A like gets no id of its own; a reply does.
        QueueFeedEvent(state, post, "like", from);
        return QStringLiteral("%1 liked post %2").arg(from).arg(postId);
    }
    const quint64 id = NewId(state);
    AppendEntry(state, QStringLiteral("replies"),
                QJsonObject{{"id", qint64(id)},
                            {"post", postId},
                            {"user", qint64(from)},
                            {"time", Now()},
                            {"text", kEmojiText.arg(id)}});
    QueueFeedEvent(state, post, "reply", from);
    return QStringLiteral("%1 replied %2 to post %3").arg(from).arg(id).arg(postId);
}

QString LeaveGroup(QJsonObject& state, quint64 group, quint64 me, std::mt19937_64& random)
{
    QJsonArray members = state.value(kMembers).toArray();
    // Positions in "feedgroup_members" of the group's other members. With rows (group 7, me),
    // (group 7, 1003), (group 8, 1004) and group 7, the list is {1}, so row 1 goes. The member's
    // own row is left alone, which keeps the group available to later steps.
    QVector<int> others;
    for (int i = 0; i < members.size(); ++i) {
        const QJsonObject m = members.at(i).toObject();
        if (StateId(m.value(QStringLiteral("feedgroup"))) == group && StateId(m.value(QStringLiteral("user"))) != me)
            others.append(i);
    }
    if (others.isEmpty())
        return Post(state, group, me, random);
    const int at = Pick(others, random);
    // Read before removeAt(), after which the position names another row or none.
    const quint64 user = StateId(members.at(at).toObject().value(QStringLiteral("user")));
    members.removeAt(at);
    state.insert(kMembers, members);
    // Queued for the member alone; the "user" inside names who left, not who is told.
    QueueEventInState(
        state, me,
        QJsonObject{
            {"type", "feedgroup.detach"},
            {"feedgroup", QJsonObject{{"team", qint64(kTeam)}, {"feedgroup", qint64(group)}, {"user", qint64(user)}}}});
    return QStringLiteral("%1 left group %2").arg(user).arg(group);
}

QString ActInFeed(QJsonObject& state, quint64 me, std::mt19937_64& random)
{
    const QVector<quint64> groups = GroupsOf(state, me);
    // Nothing is changed and no event is queued in this case, yet the step still gets its line for
    // the log.
    if (groups.isEmpty())
        return QStringLiteral("no feed group to act in");
    const quint64 group = Pick(groups, random);
    // Of six equal draws, 0 and 1 post, 2 makes someone leave and 3 to 5 react to a post.
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
    case 0:
    case 1:
        return Post(state, group, me, random);
    case 2:
        return LeaveGroup(state, group, me, random);
    default:
        return ReactToPost(state, group, me, random);
    }
}

// An offer of a transfer from another member, or its cancel: the relay the event names is gone
// by the time the client asks about it.
QString OfferTransfer(QJsonObject& state, quint64 me, std::mt19937_64& random)
{
    const quint64 from = Other(me, random);
    // Each call makes a new key, so a cancel does not take back an earlier offer: it names a key
    // for which no relay was ever stored.
    const QString key = QStringLiteral("relay-chaos-%1").arg(NewId(state));
    const bool cancel = std::bernoulli_distribution(0.4)(random);
    if (!cancel)
        AppendEntry(state, kRelays,
                    QJsonObject{{"key", key},
                                {"team", qint64(kTeam)},
                                {"user", qint64(from)},
                                {"remoteip", "127.0.0.1"},
                                {"clientip", "127.0.0.1"},
                                {"relayhost", "127.0.0.5"}});
    // Queued for an offer and a cancel alike. Whether "relays" holds the key is the only
    // difference the client can find.
    QueueTransferEvent(state, me, key);
    return QStringLiteral("%1 %2 transfer %3").arg(from).arg(cancel ? "cancelled" : "offered", key);
}

QString ChangeProfile(QJsonObject& state, quint64 me, std::mt19937_64& random)
{
    const quint64 user = Other(me, random);
    QJsonArray users = state.value(kUsers).toArray();
    for (int i = 0; i < users.size(); ++i) {
        QJsonObject m = users.at(i).toObject();
        // Both the id and the team must match, as the same id may stand in the list for another
        // team. The loop has no early exit, so each matching row is changed, with a new number in
        // each text.
        if (StateId(m.value(QStringLiteral("id"))) == user && StateId(m.value(QStringLiteral("team"))) == kTeam) {
            m.insert(QStringLiteral("message"), kEmojiText.arg(NewId(state)));
            users.replace(i, m);
        }
    }
    state.insert(kUsers, users);
    // Names the user whose profile changed; ReloadTeams() sends the same event type with the
    // member's own id instead.
    QueueEventInState(state, me,
                      QJsonObject{{"type", "user.approval"},
                                  {"user", QJsonObject{{"team", qint64(kTeam)}, {"users", QJsonArray{qint64(user)}}}}});
    return QStringLiteral("profile of %1 changed").arg(user);
}

// Leaves the state's entries as they are: the event alone is meant to make the client load its
// team again.
QString ReloadTeams(QJsonObject& state, quint64 me)
{
    QueueEventInState(state, me,
                      QJsonObject{{"type", "user.approval"},
                                  {"user", QJsonObject{{"team", qint64(kTeam)}, {"users", QJsonArray{qint64(me)}}}}});
    return QStringLiteral("team reload");
}

// One row of the table PlantFault() draws from. Plain literals keep the table constexpr. The event
// route has no row, since its outage is a case of its own there.
struct RouteFault
{
    ServiceRole role;
    const char* method;
    // A regular expression, not a literal path.
    const char* path;
};

// The calls a window makes, by role and method; the path matches every versioned resource.
constexpr std::array<RouteFault, 7> kFaultRoutes{{{ServiceRole::Edge, "GET", "/v\\d+/.*"},
                                                  {ServiceRole::Edge, "POST", "/v\\d+/.*"},
                                                  {ServiceRole::Edge, "PUT", "/v\\d+/.*"},
                                                  {ServiceRole::Auth, "GET", "/v\\d+/.*"},
                                                  {ServiceRole::Auth, "PUT", "/v\\d+/.*"},
                                                  {ServiceRole::File, "GET", "/.*"},
                                                  {ServiceRole::File, "POST", "/v\\d+/.*"}}};

} // namespace

QString ActAsService(LoopbackService& service, quint64 me, std::mt19937_64& random)
{
    // Held until the action returns, so its edits and its event form one step. The actions above
    // work on the bare reference and take no lock themselves; call them only from under this one.
    QMutexLocker lock(&service.stateMutex());
    QJsonObject& state = service.state();
    // Of ten equal draws, four go to rooms, three to the feed, and one each to a transfer, a
    // profile and a reload.
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
    case 0:
    case 1:
    case 2:
    case 3:
        return ActInRoom(state, me, random);
    case 4:
    case 5:
    case 6:
        return ActInFeed(state, me, random);
    case 7:
        return OfferTransfer(state, me, random);
    case 8:
        return ChangeProfile(state, me, random);
    default:
        return ReloadTeams(state, me);
    }
}

QString PlantFault(LoopbackService& service, std::mt19937_64& random)
{
    // One fault waits at a time: rules the service has spent would pile up over a long run.
    service.clearFaults();
    // Kinds 0 to 4 hit one call of a drawn route. Kind 5 needs no route draw, so it returns before
    // that.
    const int kind = std::uniform_int_distribution<int>(0, 5)(random);
    if (kind == 5) {
        ServiceFault outage;
        outage.status = 503;
        // More than one failure in a row, up to four, so that the client has to go on polling
        // through an outage.
        outage.times = std::uniform_int_distribution<int>(1, 4)(random);
        service.setFault(ServiceRole::Event, "GET", QStringLiteral("/v[0-9]+/events"), outage);
        return QStringLiteral("event route out for %1 polls").arg(outage.times);
    }
    const RouteFault route = kFaultRoutes[std::uniform_int_distribution<size_t>(0, kFaultRoutes.size() - 1)(random)];
    ServiceFault fault;
    fault.times = 1;
    QString what;
    switch (kind) {
    case 0:
        // 2000 ms against the 1500 ms time-out that main() sets: the client has given up before
        // the answer comes.
        fault.delayMs = LateAnswerMs;
        what = QStringLiteral("late answer");
        break;
    case 1:
        fault.status = std::bernoulli_distribution(0.5)(random) ? 500 : 503;
        fault.body = QByteArrayLiteral(R"({"error":"server_error"})");
        what = QStringLiteral("status %1").arg(fault.status);
        break;
    case 2:
        fault.close = true;
        what = QStringLiteral("closed connection");
        break;
    case 3:
        fault.drop = true;
        what = QStringLiteral("dropped connection");
        break;
    default:
        // A success status, so that the failure shows only when the body is parsed: its array and
        // object are never closed. The \x01 escape ends before the "g", which is no hexadecimal
        // digit.
        fault.status = 200;
        fault.body = QByteArrayLiteral("{\"ok\":[1,2,\x01garbage");
        what = QStringLiteral("garbage");
        break;
    }
    service.setFault(route.role, route.method, QLatin1String(route.path), fault);
    return QStringLiteral("%1 on the next %2 %3 %4")
        .arg(what, LoopbackService::roleName(route.role), QLatin1String(route.method), QLatin1String(route.path));
}
