/*
 * Answers the requests that create and change feed groups, working on the JSON state that the
 * service holds. Groups live in the "feedgroups" array and memberships in the flat
 * "feedgroup_members" array, with an entry for a pair of group and user. A route first passes
 * WithSession, which hands it the state and the user; routes on one existing group then pass
 * OnGroup, which finds the entry, reads the body and stores the group after success. Member edits
 * go into the state at once, so the handlers that add members or name administrators make their
 * checks first.
 */
#include "ContentState.h"
#include "DirectoryState.h"
#include "ServiceRoutes.h"
#include "SessionGuard.h"

#include <QImage>
#include <QJsonDocument>

namespace {

const QString kGroups = QStringLiteral("feedgroups");
const QString kMembers = QStringLiteral("feedgroup_members");
// Key of the group's id in a member entry, and also of the new id in the reply that creates a
// group, so changing it changes both.
const QString kFeedgroup = QStringLiteral("feedgroup");
const QString kUser = QStringLiteral("user");
const QString kMembertype = QStringLiteral("membertype");

// Values stored under "membertype". Neither may be 0, because MemberType returns 0 for a user
// without an entry and the routes refuse on that.
constexpr int kMember = 1;
constexpr int kAdmin = 2;

// Changes the member entries that `select` picks; `edit` returns false to leave one unchanged.
template<class Edit>
void EditMembers(QJsonObject& state, Edit edit)
{
    // Works on a copy of the array and writes it back at the end, so `edit` must not touch the
    // member array in the state itself: the closing write would replace that change. A state
    // without the array ends up with an empty one.
    QJsonArray members = state.value(kMembers).toArray();
    for (int i = 0; i < members.size(); ++i) {
        QJsonObject m = members.at(i).toObject();
        if (edit(m))
            members.replace(i, m);
    }
    state.insert(kMembers, members);
}

// Adds an entry for each user who has none in this group; a user who is a member already keeps the
// type held before. With user 5 as administrator, adding {5, 6} as kMember appends 6 alone and 5
// stays administrator.
void AddMembers(QJsonObject& state, quint64 group, const QVector<quint64>& users, int type)
{
    for (quint64 user : users) {
        bool known = false;
        // EditMembers serves as a plain search here, since returning false leaves the entries as
        // they are. The scan runs again for each user, so a user listed twice meets the entry
        // appended the first time.
        EditMembers(state, [&](QJsonObject& m) {
            known |= StateId(m.value(kFeedgroup)) == group && StateId(m.value(kUser)) == user;
            return false;
        });
        // The append waits until EditMembers has returned, as its closing write would drop an
        // entry added during the scan. The ids are cast to qint64 because QJsonValue has no
        // constructor for quint64.
        if (!known)
            AppendEntry(state, kMembers,
                        QJsonObject{{kFeedgroup, qint64(group)}, {kUser, qint64(user)}, {kMembertype, type}});
    }
}

// A handler on one existing feed group and the request body.
using GroupHandler = std::function<void(QJsonObject& state, quint64 user, quint64 group, QJsonObject& entry,
                                        const QJsonObject& body, ServiceReply& reply)>;

// Wraps a handler with the steps shared by the routes whose path carries a group id. The handler
// edits a copy of the group entry, and the copy is stored only if the status it leaves is below
// 300, so a refused request loses its edits to the group. Edits the handler makes to `state` are
// not undone.
SessionHandler OnGroup(GroupHandler handler)
{
    return [handler](QJsonObject& state, quint64 user, const RecordedRequest& request, const QStringList& captures,
                     ServiceReply& reply) {
        const quint64 id = captures[0].toULongLong();
        int at = -1;
        // `at` receives the entry's place in the array, which PutEntry needs later; a negative
        // place means there is no such group.
        QJsonObject group = Entry(state, kGroups, id, &at);
        if (at < 0)
            return ErrorReply(reply, 404, "not_found");
        QJsonObject body;
        if (!RequestObject(request, reply, body))
            return;
        // Success without a body is the preset. A handler may replace it with 201 or an error, so
        // it has to be set before the call.
        reply.status = 204;
        handler(state, user, id, group, body, reply);
        if (reply.status < 300)
            PutEntry(state, kGroups, at, group);
    };
}

// The member's type in the group, 0 for no member.
int MemberType(QJsonObject& state, quint64 group, quint64 user)
{
    // Reads through EditMembers without changing anything. An entry whose "membertype" is missing
    // or not a number also gives 0 and so counts as no member.
    int type = 0;
    EditMembers(state, [&](QJsonObject& m) {
        if (StateId(m.value(kFeedgroup)) == group && StateId(m.value(kUser)) == user)
            type = m.value(kMembertype).toInt();
        return false;
    });
    return type;
}

bool IsAdmin(QJsonObject& state, quint64 group, quint64 user)
{
    return MemberType(state, group, user) == kAdmin;
}

// Members of the team who turned group invitations off ("invitable": 0 on their team entry).
QVector<quint64> NotInvitable(const QJsonObject& state, quint64 team, const QVector<quint64>& users)
{
    QVector<quint64> refused;
    const QJsonArray entries = state.value(QStringLiteral("users")).toArray();
    for (quint64 user : users) {
        const int at = FindMembership(entries, team, user);
        // A missing "invitable" reads as 1, so members can be invited unless their entry holds 0.
        // Users without an entry in this team are passed over here, not refused.
        if (at >= 0 && entries.at(at).toObject().value(QStringLiteral("invitable")).toInt(1) == 0)
            refused.append(user);
    }
    return refused;
}

// An empty text removes the cover; anything else must be a JPEG picture in Base64, whose size the
// group keeps ("coverwidth", "coverheight") so tests can see what arrived. The group's thumbnail
// then names a new path on the picture server (fileHost), so clients fetch the new cover afresh.
bool SetCover(QJsonObject& group, const QString& text, const QString& fileHost)
{
    // Removal leaves "coverversion" in place, so the count goes on with the next cover and a path
    // used before does not come back.
    if (text.isEmpty()) {
        group.remove(QStringLiteral("coverwidth"));
        group.remove(QStringLiteral("coverheight"));
        group.remove(QStringLiteral("thumbnail"));
        return true;
    }
    // The picture is decoded before the group is touched, so text that gives no picture returns
    // false with the old cover still in place.
    const QImage picture = QImage::fromData(QByteArray::fromBase64(text.toLatin1()), "JPEG");
    if (picture.isNull())
        return false;
    group.insert(QStringLiteral("coverwidth"), picture.width());
    group.insert(QStringLiteral("coverheight"), picture.height());
    // A group without a count starts at 1. Group 7 thus gets "/cover/7-1" for the first picture
    // set here and "/cover/7-2" for the second.
    const int version = group.value(QStringLiteral("coverversion")).toInt() + 1;
    group.insert(QStringLiteral("coverversion"), version);
    const QString path = QStringLiteral("/cover/%1-%2").arg(StateId(group.value(QStringLiteral("id")))).arg(version);
    group.insert(QStringLiteral("thumbnail"), QJsonObject{{QStringLiteral("host"), fileHost},
                                                          {QStringLiteral("path"), path},
                                                          {QStringLiteral("width"), picture.width()},
                                                          {QStringLiteral("height"), picture.height()}});
    return true;
}

// The routes on one group carry no team in their path, so checks of named users against the team
// take it from the group entry.
quint64 TeamOf(const QJsonObject& group)
{
    return StateId(group.value(QStringLiteral("team")));
}

} // namespace

// Creating feed groups, their members, administrators and settings, the member's starred groups and
// the read mark of a notice.
void RegisterFeedGroupRoutes(LoopbackService& service)
{
    service.route(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/feedgroup/(\\d+)"),
                  WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                          const QStringList& captures, ServiceReply& reply) {
                      const quint64 team = captures[0].toULongLong();
                      if (!InTeam(state, team, user))
                          return ErrorReply(reply, 403, "not_team_member");
                      QJsonObject body;
                      QVector<quint64> users;
                      if (!RequestObject(request, reply, body) || !TeamUsers(state, team, body, users, reply))
                          return;
                      const QString name = body.value(QStringLiteral("name")).toString();
                      // Names are compared exactly, case included, and within one team: two teams
                      // may each have a group "News".
                      for (const QJsonValue& group : state.value(kGroups).toArray()) {
                          if (TeamOf(group.toObject()) == team &&
                              group.toObject().value(QStringLiteral("name")).toString() == name)
                              return ErrorReply(reply, 409, "already_exists");
                      }
                      const quint64 id = NewId(state);
                      AppendEntry(
                          state, kGroups,
                          QJsonObject{{QStringLiteral("id"), qint64(id)},
                                      {QStringLiteral("team"), qint64(team)},
                                      {QStringLiteral("name"), name},
                                      {QStringLiteral("coverimage"), body.value(QStringLiteral("coverimage"))}});
                      // The creator goes first. If the body names the creator too, the second call
                      // finds the entry and leaves it at kAdmin; in the other order the creator
                      // would end up a plain member.
                      AddMembers(state, id, {user}, kAdmin);
                      AddMembers(state, id, users, kMember);
                      reply.body = QJsonDocument(QJsonObject{{kFeedgroup, qint64(id)}}).toJson(QJsonDocument::Compact);
                  }));
    service.route(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/feedgroup/join/(\\d+)"),
                  WithSession(service, OnGroup([](QJsonObject& state, quint64 user, quint64 id, QJsonObject& group,
                                                  const QJsonObject& body, ServiceReply& reply) {
                                  // Membership is enough to bring in others; the administrator
                                  // type is not asked for.
                                  if (MemberType(state, id, user) == 0)
                                      return ErrorReply(reply, 403, "not_group_member");
                                  QVector<quint64> users;
                                  if (!TeamUsers(state, TeamOf(group), body, users, reply))
                                      return;
                                  // One refused invitee refuses the whole request, naming them all.
                                  const QVector<quint64> refused = NotInvitable(state, TeamOf(group), users);
                                  if (!refused.isEmpty())
                                      return InvalidUsersReply(reply, refused);
                                  // Users who are in the group already pass and keep their type,
                                  // and the answer is 201 even if nobody was added.
                                  AddMembers(state, id, users, kMember);
                                  reply.status = 201;
                              })));
    // The member's own view and alert switches of a group, and its star.
    service.route(ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/feedgroup/(\\d+)"),
                  WithSession(service, OnGroup([](QJsonObject& state, quint64 user, quint64 id, QJsonObject&,
                                                  const QJsonObject& body, ServiceReply& reply) {
                                  // Set from inside the edit, since EditMembers reports nothing
                                  // about matches. An empty body still counts as a match, so it is
                                  // answered with 204.
                                  bool member = false;
                                  EditMembers(state, [&](QJsonObject& m) {
                                      if (StateId(m.value(kFeedgroup)) != id || StateId(m.value(kUser)) != user)
                                          return false;
                                      for (auto it = body.begin(); it != body.end(); ++it)
                                          m.insert(it.key(), it.value());
                                      // The assignment yields true, so it both notes the match and
                                      // tells EditMembers to store the entry.
                                      return member = true;
                                  });
                                  if (!member)
                                      ErrorReply(reply, 403, "not_group_member");
                              })));
    service.route(ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/feedgroup/admins/(\\d+)"),
                  WithSession(service, OnGroup([](QJsonObject& state, quint64 user, quint64 id, QJsonObject& group,
                                                  const QJsonObject& body, ServiceReply& reply) {
                                  if (!IsAdmin(state, id, user))
                                      return ErrorReply(reply, 403, "not_group_admin");
                                  QVector<quint64> users;
                                  if (!TeamUsers(state, TeamOf(group), body, users, reply))
                                      return;
                                  // The list replaces the whole set of administrators, so an empty
                                  // one would leave the group with none.
                                  if (users.isEmpty())
                                      return ErrorReply(reply, 400, "no_admins");
                                  QVector<quint64> strangers;
                                  // Collects all named users outside the group, so that one reply
                                  // lists them together. This has to come before the edit below,
                                  // which writes to the state at once.
                                  for (quint64 admin : qAsConst(users)) {
                                      if (MemberType(state, id, admin) == 0)
                                          strangers.append(admin);
                                  }
                                  if (!strangers.isEmpty())
                                      return InvalidUsersReply(reply, strangers);
                                  EditMembers(state, [&](QJsonObject& m) {
                                      if (StateId(m.value(kFeedgroup)) != id)
                                          return false;
                                      // Every entry of the group is set anew. With administrators
                                      // 3 and 5 and the list {5, 8}, 5 stays, 8 rises and 3 falls
                                      // back to kMember; callers who leave out their own id lose
                                      // the role in the same way.
                                      m.insert(kMembertype, users.contains(StateId(m.value(kUser))) ? kAdmin : kMember);
                                      return true;
                                  });
                              })));
    // The picture server as clients reach it, port included.
    const auto fileHost = [&service] {
        // Evaluated when a cover request arrives, not at registration, so the port is the one in
        // use by then. The lambda holds a reference to the service, which must outlive its routes.
        return QStringLiteral("%1:%2").arg(LoopbackService::host(ServiceRole::File)).arg(service.port());
    };
    service.route(
        ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/feedgroup/base/(\\d+)"),
        WithSession(service, OnGroup([fileHost](QJsonObject& state, quint64 user, quint64 id, QJsonObject& group,
                                                const QJsonObject& body, ServiceReply& reply) {
                        if (!IsAdmin(state, id, user))
                            return ErrorReply(reply, 403, "not_group_admin");
                        // The cover is skipped here because SetCover turns it into a size and a
                        // thumbnail; this route does not store the raw text.
                        for (auto it = body.begin(); it != body.end(); ++it) {
                            if (it.key() != QLatin1String("coverimage"))
                                group.insert(it.key(), it.value());
                        }
                        const QString cover = body.value(QStringLiteral("coverimage")).toString();
                        // The presence test separates a body without the key, which keeps the
                        // cover, from one with an empty text, which removes it. On a bad picture
                        // the status becomes 400 and OnGroup drops the copy, so the settings
                        // merged above are not kept either.
                        if (body.contains(QStringLiteral("coverimage")) && !SetCover(group, cover, fileHost()))
                            ErrorReply(reply, 400, "bad_cover");
                    })));
    service.route(ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/feedgroups/star"),
                  WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest& request,
                                          const QStringList&, ServiceReply& reply) {
                      QJsonObject body;
                      if (!RequestObject(request, reply, body))
                          return;
                      // The list is the member's whole set of starred groups, in the order they are listed.
                      const QVector<quint64> starred = ValueIds(body.value(QStringLiteral("feedgroups")));
                      // Walks the user's entries in all groups, so a group left out of the list
                      // loses its star. For the list {8, 3}, group 8 gets star 1 and order 0,
                      // group 3 star 1 and order 1, and any other star 0 and order -1. The id of a
                      // group the user is not in matches no entry and is ignored.
                      EditMembers(state, [&](QJsonObject& m) {
                          if (StateId(m.value(kUser)) != user)
                              return false;
                          const int order = starred.indexOf(StateId(m.value(kFeedgroup)));
                          m.insert(QStringLiteral("star"), order >= 0 ? 1 : 0);
                          m.insert(QStringLiteral("starorder"), order);
                          return true;
                      });
                      reply.status = 204;
                  }));
    service.route(ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/inform/feed/reset/(\\d+)"),
                  WithSession(service, [](QJsonObject& state, quint64, const RecordedRequest&,
                                          const QStringList& captures, ServiceReply& reply) {
                      const QString key = QStringLiteral("notices");
                      int at = -1;
                      QJsonObject notice = Entry(state, key, captures[0].toULongLong(), &at);
                      // An unknown notice changes nothing and is still answered with 204. `notice`
                      // is a copy, so the new mark counts only once PutEntry has stored it.
                      if (at >= 0) {
                          notice.insert(QStringLiteral("read"), false);
                          PutEntry(state, key, at, notice);
                      }
                      reply.status = 204;
                  }));
}
