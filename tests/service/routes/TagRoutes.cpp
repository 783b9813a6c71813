/*
 * Answers two Edge GET routes that offer choices for typed text: a team's posts whose number
 * starts with given digits, and members of a feed group's team whose name holds a keyword. Both
 * refuse users outside the team, then walk the state's list in stored order, skip what does not
 * match and stop at the requested count. Excerpt shortens the post texts, and InFeedGroup marks
 * the members who are already in the group.
 */
#include "ContentState.h"
#include "DirectoryState.h"
#include "ReadState.h"
#include "ServiceRoutes.h"
#include "SessionGuard.h"

#include <QJsonDocument>
#include <QUrl>

namespace {

// Pickers show a short excerpt of a post; "len" tells the full length in code points.
constexpr int kExcerpt = 40;

// Cuts by code points, not by QString's UTF-16 units, so an emoji made of two units counts once
// and is never split. A text of 41 letters gives its first 40; one of 40 comes back unchanged.
QString Excerpt(const QString& text)
{
    const QVector<uint> points = text.toUcs4();
    return points.size() <= kExcerpt ? text : QString::fromUcs4(points.constData(), kExcerpt);
}

// The inner filter keeps the group's membership entries, the outer one those of the user; a single
// entry left over is enough.
bool InFeedGroup(const QJsonObject& state, quint64 group, quint64 user)
{
    return !EntriesWhere(EntriesWhere(StateEntries(state, "feedgroup_members"), "feedgroup", group), "user", user)
                .isEmpty();
}

} // namespace

// The pickers behind "#" (posts by number) and "@" (members by name).
void RegisterTagRoutes(LoopbackService& service)
{
    service.route(
        ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/tag/feeds/(\\d+)/(\\d+)/(\\d+)/(\\d+)"),
        WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest&, const QStringList& captures,
                                ServiceReply& reply) {
            const quint64 team = captures[0].toULongLong();
            if (!InTeam(state, team, user))
                return ErrorReply(reply, 403, "not_team_member");
            // An upper limit: with 0 the loop stops at the first match and the list stays empty. A
            // number too large for int reads as 0 as well.
            const int count = captures[1].toInt();
            // The path needs at least one digit here, so a lone 0 stands for nothing typed yet;
            // the empty prefix then matches every post number.
            const QString digits = captures[3] == QLatin1String("0") ? QString() : captures[3];
            QJsonArray feeds;
            for (const QJsonValue& value : state.value(QStringLiteral("posts")).toArray()) {
                const QJsonObject post = value.toObject();
                // Compared as decimal text: the digits 12 match posts 12, 120 and 1234, but not
                // 512.
                const QString id = QString::number(StateId(post.value(QStringLiteral("id"))));
                if (StateId(post.value(QStringLiteral("team"))) != team || !id.startsWith(digits))
                    continue;
                if (feeds.size() == count)
                    break;
                const quint64 group = StateId(post.value(QStringLiteral("group")));
                const QString text = post.value(QStringLiteral("text")).toString();
                // The group goes in as qint64 because QJsonValue has no constructor for quint64.
                // The post's number is sent as a string, the user as the state holds it.
                feeds.append(
                    QJsonObject{{QStringLiteral("feedgroup"), qint64(group)},
                                {QStringLiteral("groupname"),
                                 Entry(state, QStringLiteral("feedgroups"), group).value(QStringLiteral("name"))},
                                {QStringLiteral("feed"), id},
                                {QStringLiteral("user"), post.value(QStringLiteral("user"))},
                                {QStringLiteral("len"), text.toUcs4().size()},
                                {QStringLiteral("content"), Excerpt(text)}});
            }
            reply.body = QJsonDocument(QJsonObject{{QStringLiteral("feeds"), feeds}}).toJson(QJsonDocument::Compact);
        }));
    // Members of the feed group's team whose names hold the typed text; "joined" tells who is in the group.
    service.route(
        ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/tag/users/(\\d+)/(\\d+)/(\\d+)/([^/]+)"),
        WithSession(service, [](QJsonObject& state, quint64 user, const RecordedRequest&, const QStringList& captures,
                                ServiceReply& reply) {
            const quint64 group = captures[0].toULongLong();
            // The path names only the feed group, so the team to check comes from the group's own
            // entry.
            const quint64 team =
                StateId(Entry(state, QStringLiteral("feedgroups"), group).value(QStringLiteral("team")));
            // A group that leads to no team gets the same 403 as a team the user is not in.
            if (team == 0 || !InTeam(state, team, user))
                return ErrorReply(reply, 403, "not_team_member");
            const int count = captures[1].toInt();
            // The keyword is percent-encoded in the path, so "J%20D" has to become "J D" before it
            // is compared.
            const QString keyword = QUrl::fromPercentEncoding(captures[3].toUtf8());
            QJsonArray users;
            for (const QJsonValue& value : state.value(QStringLiteral("users")).toArray()) {
                const QJsonObject m = value.toObject();
                const QString name = m.value(QStringLiteral("name")).toString();
                // The keyword may stand anywhere in the name, in either case: "ann" finds
                // "Joanna".
                if (StateId(m.value(QStringLiteral("team"))) != team || !name.contains(keyword, Qt::CaseInsensitive))
                    continue;
                if (users.size() == count)
                    break;
                const quint64 id = StateId(m.value(QStringLiteral("id")));
                // Members outside the group are listed too, with "joined" as the number 0 rather
                // than a JSON boolean.
                users.append(QJsonObject{{QStringLiteral("joined"), InFeedGroup(state, group, id) ? 1 : 0},
                                         {QStringLiteral("user"), m.value(QStringLiteral("id"))},
                                         {QStringLiteral("name"), name}});
            }
            reply.body = QJsonDocument(QJsonObject{{QStringLiteral("users"), users}}).toJson(QJsonDocument::Compact);
        }));
}
