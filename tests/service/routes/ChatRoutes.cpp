/*
 * Handles the chat calls that change something: sending a message, making a room, inviting to it,
 * changing its name or alert, and offering a direct transfer. Each handler checks everything it
 * can refuse before it takes a new id or writes to the state, so a refused request leaves rooms,
 * messages and files as they were. Entries are JSON values and are therefore copied out, changed
 * and put back at their index. Other members learn of changes through the events queued on the
 * way, and the read routes serve what is stored here.
 */
#include "ContentState.h"
#include "DirectoryState.h"
#include "ServiceEvents.h"
#include "ServiceRoutes.h"
#include "SessionGuard.h"

#include <QJsonDocument>

#include <algorithm>

namespace {

const QString kRooms = QStringLiteral("rooms");
// The most people a room holds, as the edge settings announce it.
constexpr int kRoomMaxUsers = 100;
const QString kUsers = QStringLiteral("users");

// The longest message text the service keeps; a longer one answers 413.
constexpr int kMaxMessage = 10000;

// The room id goes out as a JSON number, while the reply to a sent message carries its id as a
// string.
void RoomReply(ServiceReply& reply, quint64 room)
{
    reply.body = QJsonDocument(QJsonObject{{QStringLiteral("room"), qint64(room)}}).toJson(QJsonDocument::Compact);
}

// The members a room call names, as decimal strings; false (and the reply) when one is no member
// of the team.
bool RoomUsers(const QJsonObject& state, quint64 team, const RecordedRequest& request, QVector<quint64>& users,
               ServiceReply& reply)
{
    QJsonObject body;
    if (!RequestObject(request, reply, body))
        return false;
    // A missing "users", or one that is no array, reads as empty and is refused here as well.
    if (body.value(kUsers).toArray().isEmpty()) {
        ErrorReply(reply, 400, "invalid_users");
        return false;
    }
    return TeamUsers(state, team, body, users, reply);
}

// The one-to-one room of the two members in the team, even one that either of them left; -1 for none.
int OneToOneRoom(const QJsonObject& state, quint64 team, quint64 a, quint64 b)
{
    // The result is a place in the rooms array, not a room id, and holds only until that array
    // changes.
    const QJsonArray rooms = state.value(kRooms).toArray();
    for (int at = 0; at < rooms.size(); ++at) {
        const QJsonObject room = rooms.at(at).toObject();
        // Those who left are counted in, so the pair is found again after one or both of them are
        // gone.
        QVector<quint64> people = ValueIds(room.value(kUsers)) + ValueIds(room.value(QStringLiteral("left")));
        std::sort(people.begin(), people.end());
        // A room without a stored type is judged by its people: more than two make a group. A
        // group that happens to hold just these two is not taken for their one-to-one room.
        const bool oneToOne = room.value(QStringLiteral("roomtype")).toInt(people.size() > 2 ? 2 : 1) == 1;
        // Both sides are in ascending order, so the order of the arguments does not matter: for 9
        // and 4 the room's {4, 9} is compared with {4, 9}.
        if (oneToOne && StateId(room.value(QStringLiteral("team"))) == team &&
            people == (a < b ? QVector<quint64>{a, b} : QVector<quint64>{b, a}))
            return at;
    }
    return -1;
}

// Moves the member between a room's members and those who left it.
void SetLeft(QJsonObject& room, quint64 user, bool left)
{
    QVector<quint64> users = ValueIds(room.value(kUsers));
    QVector<quint64> gone = ValueIds(room.value(QStringLiteral("left")));
    // Removing the member from both lists before adding to one keeps each member in exactly one of
    // them, once, even if the call is repeated. The member ends up last in the list.
    users.removeAll(user);
    gone.removeAll(user);
    (left ? gone : users).append(user);
    room.insert(kUsers, IdArray(users));
    room.insert(QStringLiteral("left"), IdArray(gone));
}

// The stored file that a file message names, as the message's attachment record: a file uploaded to
// the team ("files"; upload is its place while no message shows it yet, else the record is a copy),
// or a copy of a file of the team's cloud storage, owned by the member. Empty for neither.
QJsonObject StoredFile(const QJsonObject& state, quint64 team, quint64 user, const QString& id, int& upload)
{
    // Stays -1 unless an upload that no message shows yet is found; the caller tells by it whether
    // to update that record or append a new one.
    upload = -1;
    QJsonObject shown;
    const QJsonArray files = state.value(QStringLiteral("files")).toArray();
    for (int at = 0; at < files.size(); ++at) {
        const QJsonObject file = files.at(at).toObject();
        if (file.value(QStringLiteral("id")).toString() != id || StateId(file.value(QStringLiteral("team"))) != team)
            continue;
        // A record without "msg" is an upload still waiting for its message and is taken at once.
        // Records already shown are only remembered, since a waiting one may follow later in the
        // list.
        if (!file.contains(QStringLiteral("msg"))) {
            upload = at;
            return file;
        }
        shown = file;
    }
    if (!shown.isEmpty())
        return shown;
    // Storage is kept per team under the team's id as a decimal string; a team without storage
    // gives an empty object, and the loops below find nothing.
    const QJsonObject storage =
        state.value(QStringLiteral("storage")).toObject().value(QString::number(team)).toObject();
    // The entries are searched before the stash, and folders are passed over because a message can
    // only show a file.
    for (const char* list : {"entries", "stash"}) {
        for (const QJsonValue& value : storage.value(QLatin1String(list)).toArray()) {
            const QJsonObject entry = value.toObject();
            if (entry.value(QStringLiteral("id")).toString() != id ||
                entry.value(QStringLiteral("type")).toString() == QLatin1String("folder"))
                continue;
            // A new record rather than the storage entry itself: the sender becomes its owner and
            // the time is now. Only the fields the entry has are copied, so a missing thumbnail
            // stays missing.
            QJsonObject file{{QStringLiteral("team"), qint64(team)},
                             {QStringLiteral("owner"), qint64(user)},
                             {QStringLiteral("time"), Now()}};
            for (const char* key : {"id", "name", "type", "size", "thumbnail"}) {
                if (entry.contains(QLatin1String(key)))
                    file.insert(QLatin1String(key), entry.value(QLatin1String(key)));
            }
            return file;
        }
    }
    return QJsonObject();
}

} // namespace

// Messages, rooms and their members, and brokering a transfer between two members.
void RegisterChatRoutes(LoopbackService& service)
{
    service.route(
        ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/message/(\\d+)(?:/(-?\\d+))?"),
        WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                const QStringList& captures, ServiceReply& reply) {
            const quint64 room = captures[0].toULongLong();
            const QJsonObject entry = Entry(state, kRooms, room);
            if (entry.isEmpty())
                return ErrorReply(reply, 404, "not_found");
            // Sending takes a present member. Someone who left can still read the history through
            // the read routes, but gets 403 here.
            if (!ValueIds(entry.value(kUsers)).contains(user))
                return ErrorReply(reply, 403, "not_room_member");
            QJsonObject body;
            if (!RequestObject(request, reply, body))
                return;
            const QString text = body.value(QStringLiteral("content")).toString();
            // The length is counted in UTF-16 units, so a character outside the basic plane, such
            // as most emoji, counts as two. Exactly 10000 units still pass.
            if (text.size() > kMaxMessage)
                return ErrorReply(reply, 413, "too_long");
            // A file message's content is the id of the file it shows.
            const int type = captures.value(1).toInt();
            int upload = -1;
            QJsonObject file;
            // The type is the optional last part of the path; when it is left out the capture is
            // empty, the type is 0 and the content is plain text.
            if (type == 2) {
                file = StoredFile(state, StateId(entry.value(QStringLiteral("team"))), user, text, upload);
                if (file.isEmpty())
                    return ErrorReply(reply, 404, "file_not_found");
            }
            // From here on nothing is refused, so an id is used up only for a message that is
            // really stored.
            const quint64 id = NewId(state);
            TellRoomMembers(state, entry, user, "message", id);
            AppendEntry(state, QStringLiteral("messages"),
                        QJsonObject{{QStringLiteral("id"), qint64(id)},
                                    {QStringLiteral("room"), qint64(room)},
                                    {QStringLiteral("user"), qint64(user)},
                                    {QStringLiteral("time"), Now()},
                                    {QStringLiteral("type"), type},
                                    {QStringLiteral("text"), text},
                                    {QStringLiteral("tagfeeds"), body.value(QStringLiteral("tagfeeds"))}});
            // The file record is tied to the message by "msg". The first message to show an
            // upload, say 50, writes 50 into the waiting record; when message 51 shows the same
            // file, a copy with 51 is appended, so each message keeps its own.
            if (!file.isEmpty()) {
                file.insert(QStringLiteral("msg"), qint64(id));
                // The index dates from StoredFile() above, so nothing between there and here may
                // add or remove entries in "files" ahead of it.
                if (upload >= 0)
                    PutEntry(state, QStringLiteral("files"), upload, file);
                else
                    AppendEntry(state, QStringLiteral("files"), file);
            }
            // Sent as a string, unlike the room ids of RoomReply().
            reply.body =
                QJsonDocument(QJsonObject{{QStringLiteral("msg"), QString::number(id)}}).toJson(QJsonDocument::Compact);
        }));
    service.route(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/room/(\\d+)"),
                  WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                          const QStringList& captures, ServiceReply& reply) {
                      const quint64 team = captures[0].toULongLong();
                      if (!InTeam(state, team, user))
                          return ErrorReply(reply, 403, "not_team_member");
                      QVector<quint64> users;
                      if (!RoomUsers(state, team, request, users, reply))
                          return;
                      // The caller may be in the list or not; taking the id out first makes the
                      // size below the number of other people.
                      users.removeAll(user);
                      // One colleague: the one-to-one room they share, taken up again when left.
                      const int existing = users.size() == 1 ? OneToOneRoom(state, team, user, users.first()) : -1;
                      // Only the caller is put back into the room. A colleague who left it stays
                      // in "left", and the room keeps its id and history.
                      if (existing >= 0) {
                          QJsonObject room = state.value(kRooms).toArray().at(existing).toObject();
                          SetLeft(room, user, false);
                          PutEntry(state, kRooms, existing, room);
                          return RoomReply(reply, StateId(room.value(QStringLiteral("id"))));
                      }
                      // The caller goes first, and the type is worked out after that: one
                      // colleague makes 2 people and type 1, two colleagues make 3 and type 2.
                      users.prepend(user);
                      const quint64 id = NewId(state);
                      AppendEntry(state, kRooms,
                                  QJsonObject{{QStringLiteral("id"), qint64(id)},
                                              {QStringLiteral("team"), qint64(team)},
                                              {QStringLiteral("name"), QString()},
                                              {QStringLiteral("roomtype"), users.size() > 2 ? 2 : 1},
                                              {kUsers, IdArray(users)}});
                      RoomReply(reply, id);
                  }));
    service.route(
        ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/room/join/(\\d+)"),
        WithSession(service, [](QJsonObject& state, quint64 inviter, const RecordedRequest& request,
                                const QStringList& captures, ServiceReply& reply) {
            const quint64 id = captures[0].toULongLong();
            int at = -1;
            // The index is kept beside the copy, because the changed room has to be written back
            // to the same place.
            QJsonObject room = Entry(state, kRooms, id, &at);
            if (at < 0)
                return ErrorReply(reply, 404, "not_found");
            QVector<quint64> users;
            if (!RoomUsers(state, StateId(room.value(QStringLiteral("team"))), request, users, reply))
                return;
            QVector<quint64> members = ValueIds(room.value(kUsers));
            // Joins the two lists without doubles: members 1, 2, 3 and invitees 3, 4 give 1, 2, 3,
            // 4. This list serves the size check and a new group; an existing group is changed
            // through SetLeft() instead.
            for (quint64 user : users)
                if (!members.contains(user))
                    members.append(user);
            // Checked on the joined list before anything is written, so 100 people pass and 101
            // leave the room untouched. People who left count only if they are invited again.
            if (members.size() > kRoomMaxUsers)
                return ErrorReply(reply, 413, "too_many_users");
            // A one-to-one room stays as it is: the invitation makes a new group room.
            if (room.value(QStringLiteral("roomtype")).toInt(ValueIds(room.value(kUsers)).size() > 2 ? 2 : 1) == 1) {
                // The new group takes the present members and the invitees, but nobody who had
                // left the old room and was not invited. Its type is stored as 2 outright, because
                // by head count a group of two would pass for a one-to-one room.
                const quint64 made = NewId(state);
                AppendEntry(state, kRooms,
                            QJsonObject{{QStringLiteral("id"), qint64(made)},
                                        {QStringLiteral("team"), room.value(QStringLiteral("team"))},
                                        {QStringLiteral("name"), QString()},
                                        {QStringLiteral("roomtype"), 2},
                                        {kUsers, IdArray(members)}});
                return RoomReply(reply, made);
            }
            // An invitee who had left the room is back in it.
            const QVector<quint64> before = ValueIds(room.value(kUsers));
            // People already in the room are skipped, since SetLeft() would move them to the end
            // of the list. The check uses the list from before the loop, as the room changes with
            // each step.
            for (quint64 invitee : qAsConst(users))
                if (!before.contains(invitee))
                    SetLeft(room, invitee, false);
            // SetLeft() worked on a copy; without this the invitation would be announced but not
            // stored.
            PutEntry(state, kRooms, at, room);
            // The new members find the room in their lists, the others its new members.
            TellRoomMembers(state, room, inviter, "join", 0);
            RoomReply(reply, id);
        }));
    service.route(ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/room/(\\d+)"),
                  WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                          const QStringList& captures, ServiceReply& reply) {
                      int at = -1;
                      QJsonObject room = Entry(state, kRooms, captures[0].toULongLong(), &at);
                      if (at < 0)
                          return ErrorReply(reply, 404, "not_found");
                      QJsonObject body; // an empty body changes nothing
                      // An empty body is let through without parsing, and both switches below then
                      // find nothing to change.
                      if (!request.body.isEmpty() && !RequestObject(request, reply, body))
                          return;
                      if (body.contains(QStringLiteral("name")))
                          room.insert(QStringLiteral("name"), body.value(QStringLiteral("name")));
                      // The alert is each member's own switch.
                      if (body.contains(QStringLiteral("alert"))) {
                          // "alerts_off" lists the members who turned the alert off. Taking the
                          // member out first makes a repeated "off" harmless and is all that "on"
                          // needs.
                          QVector<quint64> off = ValueIds(room.value(QStringLiteral("alerts_off")));
                          off.removeAll(user);
                          // Going through QVariant accepts 0, "0" and false alike as off. Anything
                          // else that does not convert to a number also gives 0 and turns the
                          // alert off.
                          if (body.value(QStringLiteral("alert")).toVariant().toInt() == 0)
                              off.append(user);
                          room.insert(QStringLiteral("alerts_off"), IdArray(off));
                      }
                      PutEntry(state, kRooms, at, room);
                      // A new name is every member's; the alert switch is the member's own.
                      if (body.contains(QStringLiteral("name")))
                          TellRoomMembers(state, room, user, "room", 0);
                      reply.status = 204;
                  }));
    service.route(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/relay/(\\d+)/(\\d+)"),
                  WithSession(service, [&service](QJsonObject& state, quint64 user, const RecordedRequest&,
                                                  const QStringList& captures, ServiceReply& reply) {
                      const quint64 team = captures[0].toULongLong();
                      const quint64 peer = captures[1].toULongLong();
                      const QString relayAddress = service.relayAddress();
                      // Both ends have to be in the team named in the path, and this is settled
                      // before a key is made or the peer is told.
                      if (!InTeam(state, team, user) || !InTeam(state, team, peer))
                          return ErrorReply(reply, 403, "not_team_member");
                      // A fresh id makes each key unique: with id 57 it is "relay-57".
                      // GetRelayUser() in ChatReadRoutes.cpp finds the entry by exactly this text.
                      const QString key = QStringLiteral("relay-%1").arg(NewId(state));
                      const QString loopback = QStringLiteral("127.0.0.1");
                      // The peer asks who offers: the entry names the offering member. Every member
                      // of the stand-in is on this machine, so "others" holds the loopback address.
                      AppendEntry(state, QStringLiteral("relays"),
                                  QJsonObject{{QStringLiteral("key"), key},
                                              {QStringLiteral("team"), qint64(team)},
                                              {QStringLiteral("user"), qint64(user)},
                                              {QStringLiteral("peer"), qint64(peer)},
                                              {QStringLiteral("remoteip"), loopback},
                                              {QStringLiteral("clientip"), loopback},
                                              {QStringLiteral("relayhost"), relayAddress}});
                      // Queued after the entry is stored, so that the key the peer receives can
                      // already be looked up.
                      QueueTransferEvent(state, peer, key);
                      // The offering member gets the same key and addresses as the stored entry,
                      // so both sides work with the same data.
                      reply.body =
                          QJsonDocument(QJsonObject{{QStringLiteral("relaykey"), key},
                                                    {QStringLiteral("relayhost"), relayAddress},
                                                    {QStringLiteral("remoteip"), loopback},
                                                    {QStringLiteral("clientip"), loopback},
                                                    {QStringLiteral("others"),
                                                     QJsonArray{QJsonObject{{QStringLiteral("remoteip"), loopback},
                                                                            {QStringLiteral("clientip"), loopback}}}}})
                              .toJson(QJsonDocument::Compact);
                  }));
}
