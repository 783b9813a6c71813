/*
 * Answers the GET calls of the chat from the JSON state. Each handler gets the member, the request
 * and the numbers or texts captured from the path, picks entries out of the state's lists, shapes
 * them and writes the reply. Calls about a single room go through MemberRoom() first, which writes
 * the refusal itself; the lists over several rooms skip foreign rooms silently instead.
 * GetMessagesStatus() can also store how far the member has read, and the unread counts of
 * RoomObject() follow from that record.
 */
#include "DirectoryState.h"
#include "ReadState.h"
#include "ServiceEvents.h"
#include "ServiceRoutes.h"

#include <QJsonArray>

// The member's rooms, pages of their messages, message search, read counts, room files and the
// relay endpoints of direct transfers. "message_reads" holds, per room and member, the newest
// message the member has read.
namespace {

using Captures = QStringList;

// The ids in these lists have to be JSON numbers: contains() compares type as well as value, so a
// stored "7" does not match 7. A missing list reads as an empty one, hence false.
bool Lists(const QJsonObject& room, const char* key, quint64 user)
{
    return room.value(QLatin1String(key)).toArray().contains(QJsonValue(qint64(user)));
}

// A member who left a room ("left") still reads its history.
bool InRoom(const QJsonObject& room, quint64 user)
{
    return Lists(room, "users", user) || Lists(room, "left", user);
}

// A room's members as the service lists them to one of them: everyone else.
QJsonArray OtherMembers(const QJsonObject& room, quint64 user)
{
    QJsonArray others;
    for (const QJsonValue& member : room.value(QStringLiteral("users")).toArray()) {
        if (StateId(member) != user)
            others.append(member);
    }
    return others;
}

// 1 one-to-one, 2 group: as the room was made, else by how many ever took part.
int RoomType(const QJsonObject& room)
{
    if (room.contains(QStringLiteral("roomtype")))
        return room.value(QStringLiteral("roomtype")).toInt();
    // Those who left count too, so a room of two members and one who left is still a group (2 + 1
    // = 3) and does not turn into a one-to-one room.
    const int people =
        room.value(QStringLiteral("users")).toArray().size() + room.value(QStringLiteral("left")).toArray().size();
    return people > 2 ? 2 : 1;
}

// A room of the member, or a 403 reply.
bool MemberRoom(const QJsonObject& state, quint64 id, quint64 user, QJsonObject& room, ServiceReply& reply)
{
    // An unknown room and a room of others get the same 403. Callers must return on false, as the
    // reply is already written, and use the room only on true.
    room = StateEntry(state, "rooms", id);
    const bool ok = !room.isEmpty() && InRoom(room, user);
    if (!ok)
        ErrorReply(reply, 403, "not_room_member");
    return ok;
}

// 0 when the member has read nothing in the room, which puts each message with a higher id among
// the unread. Only the first record counts; GetMessagesStatus() keeps it to one per room and
// member by replacing the old one.
quint64 LastRead(const QJsonObject& state, quint64 room, quint64 user)
{
    const QVector<QJsonObject> reads =
        EntriesWhere(EntriesWhere(StateEntries(state, "message_reads"), "room", room), "user", user);
    return reads.isEmpty() ? 0 : StateId(reads.first().value(QStringLiteral("msg")));
}

// A room as the given member sees it: the state, the alert switch, the unread count and the list
// of others all depend on who asks.
QJsonObject RoomObject(const QJsonObject& state, const QJsonObject& room, quint64 user)
{
    const quint64 id = StateId(room.value(QStringLiteral("id")));
    // The huge count with no anchor asks for all messages in one page. They come newest first,
    // which the uses of first() below rely on.
    const QVector<QJsonObject> messages =
        Page(EntriesWhere(StateEntries(state, "messages"), "room", id), 1 << 30, 0, 0);
    const quint64 read = LastRead(state, id, user);
    int unread = 0;
    // Each true comparison adds 1. With 10 as the last read id and messages 9, 11 and 12, of which
    // 11 is the member's own, the count is 1.
    for (const QJsonObject& m : messages)
        unread += StateId(m.value(QStringLiteral("id"))) > read && StateId(m.value(QStringLiteral("user"))) != user;
    QJsonObject o{{QStringLiteral("team"), room.value(QStringLiteral("team"))},
                  {QStringLiteral("roomtype"), RoomType(room)},
                  {QStringLiteral("room"), room.value(QStringLiteral("id"))},
                  {QStringLiteral("state"), Lists(room, "left", user) ? 0 : 1},
                  {QStringLiteral("alert"), Lists(room, "alerts_off", user) ? 0 : 1},
                  {QStringLiteral("name"), room.value(QStringLiteral("name"))},
                  {QStringLiteral("newcount"), unread},
                  {QStringLiteral("newmsg"), messages.isEmpty() ? QJsonValue(0) : messages.first().value("id")},
                  {QStringLiteral("users"), OtherMembers(room, user)},
                  {QStringLiteral("created"), room.value(QStringLiteral("time"))}};
    // The newest message is folded into the room as its preview. Its type goes in as "msgtype",
    // and its time replaces the room's own in "created"; a room without messages keeps the time it
    // was made.
    if (!messages.isEmpty()) {
        const QJsonObject last = MessageObject(state, messages.first());
        for (const char* key : {"msg", "user", "len", "content", "file"}) {
            if (last.contains(QLatin1String(key)))
                o.insert(QLatin1String(key), last.value(QLatin1String(key)));
        }
        o.insert(QStringLiteral("msgtype"), last.value(QStringLiteral("type")));
        o.insert(QStringLiteral("created"), last.value(QStringLiteral("created")));
    }
    return o;
}

// The team in the path is optional. Without it the capture is empty and converts to 0, which here
// stands for the rooms of all teams.
void GetRooms(QJsonObject& state, quint64 user, const RecordedRequest& request, const Captures& c, ServiceReply& reply)
{
    const quint64 team = c.value(0).toULongLong();
    const QString type = RequestQuery(request).queryItemValue(QStringLiteral("type"));
    QJsonArray rooms;
    for (const QJsonObject& room : StateEntries(state, "rooms")) {
        const bool left = Lists(room, "left", user);
        // "active" drops the rooms the member left and "inactive" keeps only those; any other
        // value, or none, lists both. Rooms the member was never in pass "inactive" here and are
        // dropped by InRoom() below.
        if ((type == QLatin1String("active") && left) || (type == QLatin1String("inactive") && !left))
            continue;
        if (InRoom(room, user) && (team == 0 || StateId(room.value(QStringLiteral("team"))) == team))
            rooms.append(RoomObject(state, room, user));
    }
    JsonReply(reply, {{QStringLiteral("rooms"), rooms}});
}

void GetRoom(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    QJsonObject room;
    if (MemberRoom(state, c.value(0).toULongLong(), user, room, reply))
        JsonReply(reply, RoomObject(state, room, user));
}

// The captures after the room go to Page() in its own order: count, direction, anchor. Only the
// direction may carry a minus sign. Digits too long for the type convert to 0.
void GetMessages(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    QJsonObject room;
    if (!MemberRoom(state, c.value(0).toULongLong(), user, room, reply))
        return;
    QJsonArray msgs;
    const QVector<QJsonObject> messages =
        EntriesWhere(StateEntries(state, "messages"), "room", c.value(0).toULongLong());
    for (const QJsonObject& m : Page(messages, c.value(1).toInt(), c.value(2).toInt(), c.value(3).toULongLong()))
        msgs.append(MessageObject(state, m));
    JsonReply(reply, {{QStringLiteral("msgs"), msgs}});
}

void GetMessage(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    QJsonObject room;
    if (!MemberRoom(state, c.value(0).toULongLong(), user, room, reply))
        return;
    const QJsonObject m = StateEntry(state, "messages", c.value(1).toULongLong());
    // Membership was checked for the room in the path only, so the message has to belong to that
    // very room; otherwise a member of one room could read any message by its id.
    if (m.isEmpty() || StateId(m.value(QStringLiteral("room"))) != c.value(0).toULongLong())
        return ErrorReply(reply, 404, "message_not_found");
    QJsonObject whole = MessageObject(state, m);
    // Replaces whatever content MessageObject() chose with the stored text, so that this call
    // gives the message in full.
    whole.insert(QStringLiteral("content"), m.value(QStringLiteral("text")));
    JsonReply(reply, whole);
}

// The path holds team, count, anchor and keyword. Hits come from all the member's rooms in the
// team, including those the member left.
void GetMessageSearch(QJsonObject& state, quint64 user, const RecordedRequest& request, const Captures& c,
                      ServiceReply& reply)
{
    const QUrlQuery q = RequestQuery(request);
    const QString keyword = PathText(c.value(3));
    QVector<QJsonObject> hits;
    for (const QJsonObject& m : StateEntries(state, "messages")) {
        // The room is looked up for each message, since the search is not bound to one. A message
        // whose room is not found fails InRoom() and is skipped.
        const QJsonObject room = StateEntry(state, "rooms", StateId(m.value(QStringLiteral("room"))));
        if (!InRoom(room, user) || StateId(room.value(QStringLiteral("team"))) != c.value(0).toULongLong() ||
            !m.value(QStringLiteral("text")).toString().contains(keyword, Qt::CaseInsensitive))
            continue;
        // Both filters are optional and narrow the hits together. An absent one lets everything
        // pass, while one that is no number compares as 0.
        if ((q.hasQueryItem(QStringLiteral("room")) &&
             q.queryItemValue(QStringLiteral("room")).toULongLong() != StateId(room.value(QStringLiteral("id")))) ||
            (q.hasQueryItem(QStringLiteral("user")) &&
             q.queryItemValue(QStringLiteral("user")).toULongLong() != StateId(m.value(QStringLiteral("user")))))
            continue;
        hits.append(m);
    }
    const quint64 anchor = c.value(2).toULongLong();
    QJsonArray msgs;
    // Paging comes after filtering, so the count is one of hits, not of messages looked at. The
    // direction is 1 with an anchor and 0 without.
    for (const QJsonObject& m : Page(hits, c.value(1).toInt(), anchor ? 1 : 0, anchor)) {
        const QJsonObject room = StateEntry(state, "rooms", StateId(m.value(QStringLiteral("room"))));
        QJsonObject o = MessageObject(state, m);
        // Hits of one page can come from different rooms, so each carries the id and name of its
        // own.
        o.insert(QStringLiteral("room"), room.value(QStringLiteral("id")));
        o.insert(QStringLiteral("state"), 1);
        o.insert(QStringLiteral("name"), room.value(QStringLiteral("name")));
        msgs.append(o);
    }
    JsonReply(reply, {{QStringLiteral("msgs"), msgs}});
}

// Runs of messages with the same number of members who have not read them yet; reading marks
// every message of the room read by the member.
void GetMessagesStatus(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    QJsonObject room;
    const quint64 id = c.value(0).toULongLong();
    if (!MemberRoom(state, id, user, room, reply))
        return;
    QVector<QJsonObject> messages = Page(EntriesWhere(StateEntries(state, "messages"), "room", id), 1 << 30, 0, 0);
    // Oldest first from here on, so that a run starts at its lowest message and last() is the
    // newest one.
    std::reverse(messages.begin(), messages.end());
    // Marking comes before counting, so the counts in this same reply already take the caller's
    // reading into account. An empty room has nothing to mark.
    if (c.value(1) == QLatin1String("1") && !messages.isEmpty()) {
        // The list is rebuilt without the caller's old record for this room and then gets the new
        // one, which keeps a single record per room and member.
        QJsonArray reads;
        for (const QJsonObject& r : StateEntries(state, "message_reads")) {
            if (StateId(r.value(QStringLiteral("room"))) != id || StateId(r.value(QStringLiteral("user"))) != user)
                reads.append(r);
        }
        reads.append(QJsonObject{{QStringLiteral("room"), qint64(id)},
                                 {QStringLiteral("user"), qint64(user)},
                                 {QStringLiteral("msg"), messages.last().value(QStringLiteral("id"))}});
        state.insert(QStringLiteral("message_reads"), reads);
        TellRoomMembers(state, room, user, "read", StateId(messages.last().value(QStringLiteral("id"))));
    }
    // Only present members are waited for; those who left do not count as unread.
    const QJsonArray members = room.value(QStringLiteral("users")).toArray();
    QJsonArray counts;
    QJsonObject run;
    // Say A wrote messages 1, 2 and 3, B has read up to 2 and C nothing. The unread numbers are 1,
    // 1 and 2, which gives two runs: 1 to 2 with cnt 1, and 3 to 3 with cnt 2.
    for (const QJsonObject& m : messages) {
        const quint64 msg = StateId(m.value(QStringLiteral("id")));
        int unread = 0;
        for (const QJsonValue& member : members)
            unread += StateId(member) != StateId(m.value(QStringLiteral("user"))) &&
                      LastRead(state, id, StateId(member)) < msg;
        // The test for an empty run is needed because a missing "cnt" also reads as 0 and would
        // match a first message that everyone has read.
        if (!run.isEmpty() && run.value(QStringLiteral("cnt")).toInt() == unread) {
            run.insert(QStringLiteral("msgend"), qint64(msg));
            continue;
        }
        // A run with cnt 0 is dropped here but still separates its neighbours: unread numbers 1,
        // 0, 1 give two runs, not one.
        if (!run.isEmpty() && run.value(QStringLiteral("cnt")).toInt() > 0)
            counts.append(run);
        run = QJsonObject{{QStringLiteral("cnt"), unread},
                          {QStringLiteral("msgstart"), qint64(msg)},
                          {QStringLiteral("msgend"), qint64(msg)}};
    }
    // Messages every member has read are left out: nobody is waiting for them.
    if (!run.isEmpty() && run.value(QStringLiteral("cnt")).toInt() > 0)
        counts.append(run);
    JsonReply(reply, {{QStringLiteral("counts"), counts}});
}

void GetRoomFiles(QJsonObject& state, quint64 user, const RecordedRequest& request, const Captures& c,
                  ServiceReply& reply)
{
    QJsonObject room;
    const quint64 id = c.value(0).toULongLong();
    if (!MemberRoom(state, id, user, room, reply))
        return;
    QVector<QJsonObject> files;
    for (const QJsonObject& m : Page(EntriesWhere(StateEntries(state, "messages"), "room", id), 1 << 30, 0, 0)) {
        for (const QJsonObject& file : AttachedFiles(state, "msg", StateId(m.value(QStringLiteral("id"))), QString())) {
            QJsonObject o = FileObject(file);
            // The user shown is the one who sent the message with the file, whatever the file's
            // own record says.
            o.insert(QStringLiteral("user"), m.value(QStringLiteral("user")));
            files.append(o);
        }
    }
    files = SharedFileListing(files, RequestQuery(request), user);
    QJsonArray page;
    for (const QJsonObject& file : Slice(files, c.value(1).toInt(), c.value(2).toInt()))
        page.append(file);
    // "cnt" is the size of the whole listing after the query was applied, not of the page, so a
    // client can tell how many more there are.
    JsonReply(reply, {{QStringLiteral("cnt"), files.size()}, {QStringLiteral("files"), page}});
}

// Looks up the entry that the relay call in ChatRoutes.cpp stored under this key and returns it
// without the key, which the caller already has.
void GetRelayUser(QJsonObject& state, quint64, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    const QString key = PathText(c.value(0));
    for (const QJsonObject& relay : StateEntries(state, "relays")) {
        if (relay.value(QStringLiteral("key")).toString() != key)
            continue;
        QJsonObject o = relay;
        o.remove(QStringLiteral("key"));
        return JsonReply(reply, o);
    }
    ErrorReply(reply, 404, "relay_not_found");
}

} // namespace

void RegisterChatReadRoutes(LoopbackService& service)
{
    // The handlers read captures by position, so a group added to a pattern shifts the ones after
    // it. "search" and "status" cannot match \d+, which keeps those paths apart from the plain
    // message paths in whatever order they are registered.
    VersionedRoute(service, "GET", "/rooms(?:/(\\d+))?", GetRooms);
    VersionedRoute(service, "GET", "/room/(\\d+)", GetRoom);
    VersionedRoute(service, "GET", "/messages/(\\d+)/(\\d+)/(-?\\d+)/(\\d+)", GetMessages);
    VersionedRoute(service, "GET", "/message/(\\d+)/(\\d+)", GetMessage);
    VersionedRoute(service, "GET", "/message/search/(\\d+)/(\\d+)/(\\d+)/([^/]+)", GetMessageSearch);
    VersionedRoute(service, "GET", "/messages/status/(\\d+)/([01])", GetMessagesStatus);
    VersionedRoute(service, "GET", "/room/files/(\\d+)/(\\d+)/(\\d+)", GetRoomFiles);
    VersionedRoute(service, "GET", "/relay/user/([^/]+)", GetRelayUser);
}
