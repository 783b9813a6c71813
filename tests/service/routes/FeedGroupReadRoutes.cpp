/*
 * Builds the read replies on feed groups by joining two lists of the state: "feedgroups" with the
 * group's settings and "feedgroup_members" with the member's. MemberGroups makes the pairs for the
 * calls that list groups, and Joined makes one pair, or a 403, for the calls that name a group. In
 * the helpers g is the group and m the asking member's entry. Setting, AlertSetting and AlertType
 * decide which of the two supplies a value, and GroupObject puts the results together.
 */
#include "DirectoryState.h"
#include "ReadState.h"
#include "ServiceRoutes.h"

#include <algorithm>
#include <limits>

// The member's feed groups, one group with the member's rights, its members and shared files.
// "feedgroup_members" holds one entry per member and group, with the member's own settings.
namespace {

using Captures = QStringList;

// An empty object means the user is not in the group, as value(0) of an empty vector gives a
// default one. If the list holds two entries for the pair, the first counts.
QJsonObject Membership(const QJsonObject& state, quint64 group, quint64 user)
{
    const QVector<QJsonObject> found =
        EntriesWhere(EntriesWhere(StateEntries(state, "feedgroup_members"), "feedgroup", group), "user", user);
    return found.value(0);
}

// A group the member belongs to, or a 403 reply.
bool Joined(const QJsonObject& state, quint64 group, quint64 user, QJsonObject& g, QJsonObject& m, ServiceReply& reply)
{
    // An unknown group and one the user is not in get the same 403. Both objects are assigned
    // either way, so callers must return on false, with the error reply already written.
    g = StateEntry(state, "feedgroups", group);
    m = Membership(state, group, user);
    if (g.isEmpty() || m.isEmpty())
        ErrorReply(reply, 403, "not_feedgroup_member");
    return !g.isEmpty() && !m.isEmpty();
}

// A setting of the member's own entry, else of the group, else the fallback.
int Setting(const QJsonObject& g, const QJsonObject& m, const char* key, int fallback)
{
    const QString k = QLatin1String(key);
    // The inner toInt supplies the default of the outer one, so a missing or non-numeric member
    // value falls back to the group's. A member's 0 is a value: 0 in m and 1 in g give 0.
    return m.value(k).toInt(g.value(k).toInt(fallback));
}

// Set by the administrators for everyone (alerttype 2), the group's switches hold for each member.
int AlertSetting(const QJsonObject& g, const QJsonObject& m, const char* key)
{
    // The member's value is not read here: with alerttype 2 and alertfeed 0 in the group, a
    // member's alertfeed 1 still gives 0. A switch the group lacks counts as 1.
    if (g.value(QStringLiteral("alerttype")).toInt() == 2)
        return g.value(QLatin1String(key)).toInt(1);
    return Setting(g, m, key, 1);
}

int AlertType(const QJsonObject& g, const QJsonObject& m)
{
    // The group's 2 overrides the member; otherwise the member's own type wins, so 0 in m and 1 in
    // g give 0.
    return g.value(QStringLiteral("alerttype")).toInt() == 2 ? 2 : Setting(g, m, "alerttype", 1);
}

// The group's cover, when it has one.
void WithCover(const QJsonObject& g, QJsonObject& o)
{
    // Without a cover the key is left out rather than sent as null.
    if (g.contains(QStringLiteral("thumbnail")))
        o.insert(QStringLiteral("thumbnail"), g.value(QStringLiteral("thumbnail")));
}

QJsonObject GroupObject(const QJsonObject& g, const QJsonObject& m)
{
    // A membertype of 2 marks an administrator, who alone gets remove and replyremove as 1. These
    // are the asking member's rights, with write fixed at 1, while BaseObject sends the group's
    // settings under the same names.
    const bool admin = m.value(QStringLiteral("membertype")).toInt() == 2;
    QJsonObject o{{QStringLiteral("team"), g.value(QStringLiteral("team"))},
                  {QStringLiteral("feedgroup"), g.value(QStringLiteral("id"))},
                  {QStringLiteral("groupname"), g.value(QStringLiteral("name"))},
                  {QStringLiteral("membertype"), m.value(QStringLiteral("membertype"))},
                  {QStringLiteral("watchfeed"), Setting(g, m, "watchfeed", 0)},
                  {QStringLiteral("writable"), 1},
                  {QStringLiteral("write"), 1},
                  {QStringLiteral("remove"), admin ? 1 : 0},
                  {QStringLiteral("replywrite"), 1},
                  {QStringLiteral("replyremove"), admin ? 1 : 0},
                  {QStringLiteral("alerttype"), AlertType(g, m)},
                  {QStringLiteral("alertfeed"), AlertSetting(g, m, "alertfeed")},
                  {QStringLiteral("alertreply"), AlertSetting(g, m, "alertreply")},
                  {QStringLiteral("star"), m.value(QStringLiteral("star")).toInt()}};
    WithCover(g, o);
    return o;
}

// The group's own settings as its administrators last set them (1 all members, 2 administrators).
QJsonObject BaseObject(const QJsonObject& g)
{
    QJsonObject o{{QStringLiteral("groupname"), g.value(QStringLiteral("name"))},
                  {QStringLiteral("watchfeed"), g.value(QStringLiteral("watchfeed")).toInt(0)},
                  {QStringLiteral("alerttype"), g.value(QStringLiteral("alerttype")).toInt(1)},
                  {QStringLiteral("alertfeed"), g.value(QStringLiteral("alertfeed")).toInt(1)},
                  {QStringLiteral("alertreply"), g.value(QStringLiteral("alertreply")).toInt(1)}};
    // A right the group does not set counts as 1, open to all members.
    for (const char* key : {"write", "remove", "replywrite", "replyremove"})
        o.insert(QLatin1String(key), g.value(QLatin1String(key)).toInt(1));
    WithCover(g, o);
    return o;
}

// The member's groups, of one team when the path names it.
QVector<QPair<QJsonObject, QJsonObject>> MemberGroups(const QJsonObject& state, quint64 user, const Captures& c)
{
    QVector<QPair<QJsonObject, QJsonObject>> out;
    // The team is optional in the path; a missing capture converts to 0, which stands for all
    // teams. For "/feedgroups/7" only the groups of team 7 remain.
    const quint64 team = c.value(0).toULongLong();
    for (const QJsonObject& g : StateEntries(state, "feedgroups")) {
        const QJsonObject m = Membership(state, StateId(g.value(QStringLiteral("id"))), user);
        if (!m.isEmpty() && (team == 0 || StateId(g.value(QStringLiteral("team"))) == team))
            out.append({g, m});
    }
    return out;
}

void GetFeedgroups(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    QJsonArray groups;
    for (const auto& [g, m] : MemberGroups(state, user, c))
        groups.append(GroupObject(g, m));
    JsonReply(reply, {{QStringLiteral("feedgroups"), groups}});
}

void GetFeedgroupsStar(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    // In the member's order of the stars; groups starred without one come last.
    QVector<QPair<int, QJsonValue>> starred;
    for (const auto& [g, m] : MemberGroups(state, user, c)) {
        // A missing starorder becomes the largest int and so sorts last: orders 2, none, 1 come
        // out as 1, 2, none.
        if (m.value(QStringLiteral("star")).toInt() == 1)
            starred.append({m.value(QStringLiteral("starorder")).toInt(std::numeric_limits<int>::max()),
                            g.value(QStringLiteral("id"))});
    }
    // A stable sort keeps groups of equal order, and those without one, as MemberGroups listed
    // them.
    std::stable_sort(starred.begin(), starred.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QJsonArray ids;
    for (const auto& entry : qAsConst(starred))
        ids.append(entry.second);
    JsonReply(reply, {{QStringLiteral("feedgroups"), ids}});
}

void GetFeedgroup(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    QJsonObject g, m;
    if (!Joined(state, c.value(0).toULongLong(), user, g, m, reply))
        return;
    QJsonObject o = GroupObject(g, m);
    // Counts the group's membership entries, the asking member's included.
    o.insert(QStringLiteral("usercount"),
             EntriesWhere(StateEntries(state, "feedgroup_members"), "feedgroup", c.value(0).toULongLong()).size());
    JsonReply(reply, o);
}

void GetFeedgroupBase(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    QJsonObject g, m;
    if (!Joined(state, c.value(0).toULongLong(), user, g, m, reply))
        return;
    JsonReply(reply, BaseObject(g));
}

void GetFeedgroupUsers(QJsonObject& state, quint64 user, const RecordedRequest&, const Captures& c, ServiceReply& reply)
{
    QJsonObject g, m;
    if (!Joined(state, c.value(0).toULongLong(), user, g, m, reply))
        return;
    QJsonArray users;
    for (const QJsonObject& member :
         EntriesWhere(StateEntries(state, "feedgroup_members"), "feedgroup", c.value(0).toULongLong()))
        users.append(QJsonObject{{QStringLiteral("user"), member.value(QStringLiteral("user"))},
                                 {QStringLiteral("membertype"), member.value(QStringLiteral("membertype"))}});
    JsonReply(reply, {{QStringLiteral("users"), users}});
}

// The files of the group's posts, newest first, after the first `anchor` of them.
void GetFeedgroupFiles(QJsonObject& state, quint64 user, const RecordedRequest& request, const Captures& c,
                       ServiceReply& reply)
{
    QJsonObject g, m;
    const quint64 group = c.value(0).toULongLong();
    if (!Joined(state, group, user, g, m, reply))
        return;
    QVector<QJsonObject> files;
    for (const QJsonObject& post : Page(EntriesWhere(StateEntries(state, "posts"), "group", group), 100000, 0, 0)) {
        for (const QJsonObject& file :
             AttachedFiles(state, "post", StateId(post.value(QStringLiteral("id"))), QString())) {
            QJsonObject o = FileObject(file);
            // The user comes from the post and is set after FileObject, so it replaces any value
            // put there.
            o.insert(QStringLiteral("user"), post.value(QStringLiteral("user")));
            files.append(o);
        }
    }
    // The listing is made before the slice because cnt reports its whole size: 25 listed files
    // read 10 at a time give cnt 25 with each page.
    files = SharedFileListing(files, RequestQuery(request), user);
    QJsonArray page;
    for (const QJsonObject& file : Slice(files, c.value(1).toInt(), c.value(2).toInt()))
        page.append(file);
    JsonReply(reply, {{QStringLiteral("cnt"), files.size()}, {QStringLiteral("files"), page}});
}

} // namespace

void RegisterFeedGroupReadRoutes(LoopbackService& service)
{
    // The outer group does not capture, so capture 0 is the team's digits without the slash, as
    // MemberGroups expects. The star route below works the same way.
    VersionedRoute(service, "GET", "/feedgroups(?:/(\\d+))?", GetFeedgroups);
    VersionedRoute(service, "GET", "/feedgroups/star(?:/(\\d+))?", GetFeedgroupsStar);
    // Only digits match here, so "base", "users" and "files" cannot be taken for a group id.
    VersionedRoute(service, "GET", "/feedgroup/(\\d+)", GetFeedgroup);
    VersionedRoute(service, "GET", "/feedgroup/base/(\\d+)", GetFeedgroupBase);
    VersionedRoute(service, "GET", "/feedgroup/users/(\\d+)", GetFeedgroupUsers);
    VersionedRoute(service, "GET", "/feedgroup/files/(\\d+)/(\\d+)/(\\d+)", GetFeedgroupFiles);
}
