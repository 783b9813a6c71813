/*
 * Removes or resets entries of the JSON state on behalf of the signed-in member. Registration
 * wraps the handlers, which then receive the state, the member's id, the request, the path
 * captures and the reply. A handler that can refuse does so with an error reply before it changes
 * anything; otherwise it rewrites the affected list and sets the success status. Most removals
 * combine small predicates with RemoveWhere, while rooms and team profiles are edited in place
 * because their records must remain.
 */
#include "DirectoryState.h"
#include "ReadState.h"
#include "ServiceEvents.h"
#include "ServiceRoutes.h"

#include <functional>

// Removals: posts, likes and replies of the member, feed-group memberships, notices, relays, room
// memberships and per-team profiles. Each answers 204 without a body, the profile reset 200.
namespace {

using Captures = QStringList;
using Match = std::function<bool(const QJsonObject&)>;

// Drops the entries of a state list that match; how many went.
int RemoveWhere(QJsonObject& state, const char* key, const Match& match)
{
    // The kept entries stay in order, and a missing list is stored as an empty one. Callers read a
    // count of zero as "not found".
    QJsonArray kept;
    int removed = 0;
    for (const QJsonValue& value : state.value(QLatin1String(key)).toArray()) {
        if (match(value.toObject()))
            ++removed;
        else
            kept.append(value);
    }
    state.insert(QLatin1String(key), kept);
    return removed;
}

// The key is captured as a pointer, so it must outlive the predicate; string literals do.
Match Is(const char* key, quint64 value)
{
    return [key, value](const QJsonObject& e) { return StateId(e.value(QLatin1String(key))) == value; };
}

Match Both(Match a, Match b)
{
    return [a, b](const QJsonObject& e) { return a(e) && b(e); };
}

void Removed(ServiceReply& reply)
{
    reply.status = 204;
}

// An entry the member wrote, or a 403 (404 for none) reply.
bool Own(const QJsonObject& state, const char* key, quint64 id, quint64 user, ServiceReply& reply)
{
    // This only reads the state and fills the reply on refusal, so a caller just returns on false.
    const QJsonObject entry = StateEntry(state, key, id);
    if (entry.isEmpty())
        ErrorReply(reply, 404, "not_found");
    else if (StateId(entry.value(QStringLiteral("user"))) != user)
        ErrorReply(reply, 403, "not_writer");
    return !entry.isEmpty() && StateId(entry.value(QStringLiteral("user"))) == user;
}

void DeleteFeed(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    const quint64 post = c.value(0).toULongLong();
    if (!Own(state, "posts", post, user, reply))
        return;
    // Replies and likes point to the post by its id, so they go with it; otherwise they would
    // refer to a post that no longer exists.
    RemoveWhere(state, "posts", Is("id", post));
    RemoveWhere(state, "replies", Is("post", post));
    RemoveWhere(state, "likes", Is("post", post));
    Removed(reply);
}

void DeleteFeedLike(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    // The count is ignored, so taking back a like that does not exist also answers 204.
    RemoveWhere(state, "likes", Both(Is("post", c.value(0).toULongLong()), Is("user", user)));
    Removed(reply);
}

void DeleteFeedReply(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    // The writer of the reply decides here, not the writer of the post it belongs to.
    if (!Own(state, "replies", c.value(0).toULongLong(), user, reply))
        return;
    RemoveWhere(state, "replies", Is("id", c.value(0).toULongLong()));
    Removed(reply);
}

// Without a member in the path the member leaves the group; with one, an administrator removes an
// ordinary member (administrators are not removed that way).
void DeleteFeedgroupUser(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c,
                         ServiceReply& reply)
{
    const quint64 group = c.value(0).toULongLong();
    // For member 7, the path /feedgroup/user/5 removes 7 from group 5, and /feedgroup/user/5/9
    // removes 9. Naming oneself in the path counts as leaving and skips the administrator checks
    // below.
    const quint64 member = c.value(1).isEmpty() ? user : c.value(1).toULongLong();
    if (member != user) {
        // Narrowing to this group first means that being an administrator of another group does
        // not count. A caller outside the group yields an empty object with membertype 0 and is
        // refused.
        const QVector<QJsonObject> members = EntriesWhere(StateEntries(state, "feedgroup_members"), "feedgroup", group);
        if (EntriesWhere(members, "user", user).value(0).value(QStringLiteral("membertype")).toInt() != 2)
            return ErrorReply(reply, 403, "not_group_admin");
        // A target who is not in the group passes this test and gets the 404 from the removal
        // below.
        if (EntriesWhere(members, "user", member).value(0).value(QStringLiteral("membertype")).toInt() == 2)
            return ErrorReply(reply, 403, "admin_not_removable");
    }
    if (!RemoveWhere(state, "feedgroup_members", Both(Is("feedgroup", c.value(0).toULongLong()), Is("user", member))))
        return ErrorReply(reply, 404, "not_feedgroup_member");
    Removed(reply);
}

// Whether leaving needs another manager first, and whether the group goes with its last member.
void DeleteFeedgroupUserPrepare(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c,
                                ServiceReply& reply)
{
    // Although reached by DELETE, this only reports what leaving would mean and changes nothing.
    const QVector<QJsonObject> members =
        EntriesWhere(StateEntries(state, "feedgroup_members"), "feedgroup", c.value(0).toULongLong());
    const QJsonObject own = EntriesWhere(members, "user", user).value(0);
    if (own.isEmpty())
        return ErrorReply(reply, 403, "not_feedgroup_member");
    int admins = 0;
    for (const QJsonObject& m : members)
        admins += m.value(QStringLiteral("membertype")).toInt() == 2;
    const int type = own.value(QStringLiteral("membertype")).toInt();
    // A sole administrator among three members gets needadmin 1 and removegroup 0. Alone in the
    // group, the same administrator gets 0 and 1, as nobody remains to be managed.
    JsonReply(reply, {{QStringLiteral("membertype"), type},
                      {QStringLiteral("needadmin"), type == 2 && admins == 1 && members.size() > 1 ? 1 : 0},
                      {QStringLiteral("removegroup"), members.size() == 1 ? 1 : 0}});
}

// One notice, or the whole list (only its read notices with read=1).
void DeleteInformFeeds(QJsonObject& state, quint64 user, const RecordedRequest& request, const Captures& c,
                       ServiceReply& reply)
{
    const bool watch = c.value(0) == QLatin1String("1");
    // Id 0 stands for the whole list: /inform/feeds/1/0?read=1 drops the member's read notices
    // with watch set, while /inform/feeds/1/12 drops notice 12 whether read or not. Having nothing
    // to drop still answers 204.
    const quint64 noti = c.value(1).toULongLong();
    const bool onlyRead = RequestQuery(request).queryItemValue(QStringLiteral("read")) == QLatin1String("1");
    RemoveWhere(state, "notices", [&](const QJsonObject& n) {
        return StateId(n.value(QStringLiteral("user"))) == user && n.value(QStringLiteral("watch")).toBool() == watch &&
               (noti ? StateId(n.value(QStringLiteral("id"))) == noti
                     : !onlyRead || n.value(QStringLiteral("read")).toBool());
    });
    Removed(reply);
}

void DeleteRelay(QJsonObject& state, quint64, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    // Relays are found by a text key, so the comparison is on strings and not through Is, which
    // compares numeric ids.
    const QString key = PathText(c.value(0));
    if (!RemoveWhere(state, "relays",
                     [&key](const QJsonObject& r) { return r.value(QStringLiteral("key")).toString() == key; }))
        return ErrorReply(reply, 404, "relay_not_found");
    Removed(reply);
}

void DeleteRoom(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    QJsonArray rooms = state.value(QStringLiteral("rooms")).toArray();
    const int at = FindEntry(rooms, c.value(0).toULongLong());
    if (at < 0)
        return ErrorReply(reply, 404, "room_not_found");
    QJsonObject room = rooms.at(at).toObject();
    // The member leaves; the history stays readable to them as an exited room.
    QJsonArray users;
    for (const QJsonValue& member : room.value(QStringLiteral("users")).toArray()) {
        if (StateId(member) != user)
            users.append(member);
    }
    // An unchanged size means the member was not in the room. The refusal comes before the state
    // is touched.
    if (users.size() == room.value(QStringLiteral("users")).toArray().size())
        return ErrorReply(reply, 403, "not_room_member");
    QJsonArray left = room.value(QStringLiteral("left")).toArray();
    left.append(qint64(user));
    room.insert(QStringLiteral("users"), users);
    room.insert(QStringLiteral("left"), left);
    // Both the list and the room are copies, so the room goes back into the list and the list into
    // the state. This happens before the members are told, so the stored room already matches what
    // they hear.
    rooms.replace(at, room);
    state.insert(QStringLiteral("rooms"), rooms);
    // The members who stay see the room without the member.
    TellRoomMembers(state, room, user, "detach", 0);
    Removed(reply);
}

// The team's profile falls back to the member's own.
void DeleteUserTeam(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    // The users list holds one record per membership, so a member of several teams appears several
    // times with the same id.
    QJsonArray users = state.value(QStringLiteral("users")).toArray();
    const int at = FindMembership(users, c.value(0).toULongLong(), user);
    if (at < 0)
        return ErrorReply(reply, 403, "not_team_member");
    QJsonObject m = users.at(at).toObject();
    // The member's own values are those of the first record: listings show them for this team now.
    QJsonObject own;
    // The first record in list order counts, which may be the very one being reset.
    for (const QJsonValue& value : qAsConst(users)) {
        if (StateId(value.toObject().value(QStringLiteral("id"))) == user) {
            own = value.toObject();
            break;
        }
    }
    for (const char* key : {"profile_image", "message", "mobile", "phone"}) {
        const QLatin1String name(key);
        // With phone "1" in the first record and "2" in this one, the result is "1"; a field the
        // first record lacks is removed. When this record is itself the first, there is nothing to
        // fall back to and the fields are removed. The comparison uses the stored record because m
        // changes during the loop.
        if (own.contains(name) && own != users.at(at).toObject())
            m.insert(name, own.value(name));
        else
            m.remove(name);
    }
    m.insert(QStringLiteral("is_profile"), false);
    m.insert(QStringLiteral("time"), qint64(StateTick(state)));
    users.replace(at, m);
    state.insert(QStringLiteral("users"), users);
    JsonReply(reply, {});
}

} // namespace

void RegisterDeleteRoutes(LoopbackService& service)
{
    // The digits required after /feed/ keep this pattern apart from the like and reply paths.
    VersionedRoute(service, "DELETE", "/feed/(\\d+)", DeleteFeed);
    VersionedRoute(service, "DELETE", "/feed/like/(\\d+)", DeleteFeedLike);
    VersionedRoute(service, "DELETE", "/feed/reply/(\\d+)", DeleteFeedReply);
    VersionedRoute(service, "DELETE", "/feedgroup/user/prepare/(\\d+)", DeleteFeedgroupUserPrepare);
    // The second id is optional, and its absence means the member leaves.
    VersionedRoute(service, "DELETE", "/feedgroup/user/(\\d+)(?:/(\\d+))?", DeleteFeedgroupUser);
    // The first capture can only be 0 or 1, which the handler turns into the watch flag.
    VersionedRoute(service, "DELETE", "/inform/feeds/([01])/(\\d+)", DeleteInformFeeds);
    VersionedRoute(service, "DELETE", "/relay/([^/]+)", DeleteRelay);
    VersionedRoute(service, "DELETE", "/room/(\\d+)/([^/]+)", DeleteRoom);
    // This route belongs to the auth role and has a fixed v1 path, so it is registered directly
    // and wrapped with WithSession here.
    service.route(ServiceRole::Auth, "DELETE", QStringLiteral("/v1/user/team/(\\d+)"),
                  WithSession(service, DeleteUserTeam));
}
