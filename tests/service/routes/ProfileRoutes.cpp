/*
 * Serves and changes member profiles, which are stored once per membership: a member of three
 * teams has three entries under "users" with the same id. Account-wide values are read from the
 * first of these entries, and a change of the whole profile is written to all of them. A change
 * passes the team check and the picture check before ChangeMemberships writes, so a refused
 * request alters nothing. The replies are built from MemberObject and DepartmentObject, then
 * adjusted, as each call sends some fields in its own form.
 */
#include "DirectoryState.h"
#include "ServiceRoutes.h"
#include "SessionGuard.h"

#include <QJsonDocument>

#include <functional>

namespace {

// Applies a change to the member's memberships that the filter picks, stamping each with the clock.
void ChangeMemberships(QJsonObject& state, quint64 user, const std::function<bool(const QJsonObject&)>& pick,
                       const std::function<void(QJsonObject&)>& change)
{
    QJsonArray users = state.value(QStringLiteral("users")).toArray();
    const quint64 now = StateTick(state);
    for (int i = 0; i < users.size(); ++i) {
        QJsonObject m = users.at(i).toObject();
        // The id is tested before the filter, so pick and change see only this member's entries.
        if (StateId(m.value(QStringLiteral("id"))) != user || !pick(m))
            continue;
        change(m);
        // Stamped after the change, so this time wins over one the callback might set. All entries
        // of one call share the same tick.
        m.insert(QStringLiteral("time"), double(now));
        users.replace(i, m);
    }
    state.insert(QStringLiteral("users"), users);
}

// The client names a picture after the time of its upload ("2024/3/5/9/7/2.png"): folders are
// fine, as long as no part is empty or leads out of the member's folder.
bool IsPictureName(const QString& name)
{
    // split keeps empty parts, so "a//b", "/a", "a/" and an empty name are all refused. A
    // backslash is refused because Windows takes it as a separator too.
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
            part.contains(QLatin1Char('\\')))
            return false;
    return true;
}

// The picture part of a profile change: a new picture, its removal, or nothing. False for a
// picture that is not Base64.
bool ApplyPicture(const QJsonObject& body, quint64 user, QString& picture)
{
    const QString name = body.value(QStringLiteral("profile_image_name")).toString();
    // Without the picture field nothing changes, even if a name was sent.
    if (!body.contains(QStringLiteral("profile_image_base64")))
        return true;
    const QByteArray encoded = body.value(QStringLiteral("profile_image_base64")).toString().toLatin1();
    // Field present but both values empty means removal. An empty picture with a name goes on to
    // the decoding and is refused there.
    if (encoded.isEmpty() && name.isEmpty()) {
        picture.clear();
        return true;
    }
    // The strict option makes a stray character fail instead of being skipped. The decoded bytes
    // are only checked here; what is kept is the path.
    const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty() || !IsPictureName(name))
        return false;
    // For member 5 the name above gives "/profile/5/2024/3/5/9/7/2.png". The argument is written
    // only on success and is left alone when the result is false.
    picture = QStringLiteral("/profile/%1/%2").arg(user).arg(name);
    return true;
}

// A field that isn't stored is echoed as an empty string, so the client finds every key it
// expects.
QJsonObject Echo(const QJsonObject& m, std::initializer_list<const char*> keys)
{
    QJsonObject o;
    for (const char* key : keys)
        o.insert(QLatin1String(key), m.value(QLatin1String(key)).toString());
    return o;
}

// Takes the first membership for the whole account; the order of "users" therefore decides which
// one speaks for the member. Empty if there is none.
QJsonObject OwnRecord(const QJsonObject& state, quint64 user)
{
    const QJsonArray users = state.value(QStringLiteral("users")).toArray();
    for (const QJsonValue& value : users)
        if (StateId(value.toObject().value(QStringLiteral("id"))) == user)
            return value.toObject();
    return QJsonObject();
}

// An unknown department gives an empty object, which the callers pass on to DepartmentObject.
QJsonObject DepartmentOf(const QJsonObject& state, const QJsonObject& membership)
{
    const QJsonArray departments = state.value(QStringLiteral("departments")).toArray();
    const int at = FindEntry(departments, StateId(membership.value(QStringLiteral("department"))));
    return at < 0 ? QJsonObject() : departments.at(at).toObject();
}

// Sends the account with one entry in "teams" for each membership.
void GetUser(QJsonObject& state, quint64 user, const RecordedRequest&, const QStringList&, ServiceReply& reply)
{
    const QJsonObject own = OwnRecord(state, user);
    QJsonObject body = MemberObject(own);
    // Removed from the account object only; the entries in "teams" are not stripped of it.
    body.remove(QStringLiteral("status"));
    body.insert(QStringLiteral("birthday"), own.value(QStringLiteral("birthday")).toString());
    for (const char* flag : {"is_lunar", "is_sms", "is_emal"})
        body.insert(QLatin1String(flag), own.value(QLatin1String(flag)).toBool());
    const QJsonArray teams = state.value(QStringLiteral("teams")).toArray();
    QJsonArray memberships;
    for (const QJsonValue& value : state.value(QStringLiteral("users")).toArray()) {
        const QJsonObject m = value.toObject();
        if (StateId(m.value(QStringLiteral("id"))) != user)
            continue;
        const int at = FindEntry(teams, StateId(m.value(QStringLiteral("team"))));
        const QString teamName = at < 0 ? QString() : teams.at(at).toObject().value(QStringLiteral("name")).toString();
        QJsonObject entry = MemberObject(m);
        // In these entries "index" is the team's id and "name" the team's name, which overrides
        // any name MemberObject put there.
        entry.insert(QStringLiteral("index"), m.value(QStringLiteral("team")));
        entry.insert(QStringLiteral("name"), teamName);
        entry.insert(QStringLiteral("role"), m.value(QStringLiteral("role")).toArray());
        entry.insert(QStringLiteral("is_profile"), m.value(QStringLiteral("is_profile")).toBool());
        QJsonObject department = DepartmentObject(DepartmentOf(state, m));
        department.remove(QStringLiteral("is_delete"));
        department.insert(QStringLiteral("team_name"), teamName);
        entry.insert(QStringLiteral("department"), department);
        memberships.append(entry);
    }
    body.insert(QStringLiteral("teams"), memberships);
    reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
}

void GetUserTeam(QJsonObject& state, quint64, const RecordedRequest&, const QStringList& captures, ServiceReply& reply)
{
    const QJsonArray users = state.value(QStringLiteral("users")).toArray();
    // The path names the member first and then the team, while FindMembership takes the team
    // first, hence capture 1 before capture 0.
    const int at = FindMembership(users, captures.value(1).toULongLong(), captures.value(0).toULongLong());
    if (at < 0)
        return ErrorReply(reply, 404, "not_found");
    const QJsonObject m = users.at(at).toObject();
    QJsonObject body = MemberObject(m);
    body.insert(QStringLiteral("birthday"), m.value(QStringLiteral("birthday")).toString());
    body.insert(QStringLiteral("is_lunar"), m.value(QStringLiteral("is_lunar")).toBool());
    QJsonObject department = DepartmentObject(DepartmentOf(state, m));
    // This call sends the flag as a number.
    department.insert(QStringLiteral("is_delete"), department.value(QStringLiteral("is_delete")).toBool() ? 1 : 0);
    body.insert(QStringLiteral("department"), department);
    reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// PUT of the own profile (every membership) or of one team's profile.
void PutProfile(QJsonObject& state, quint64 user, const RecordedRequest& request, const QStringList& captures,
                ServiceReply& reply)
{
    // Both PUT routes end here; a capture means that one team is meant. Without captures, value(0)
    // gives an empty string and the team becomes 0, which isn't used then.
    const bool perTeam = !captures.isEmpty();
    const quint64 team = captures.value(0).toULongLong();
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    if (perTeam && FindMembership(state.value(QStringLiteral("users")).toArray(), team, user) < 0)
        return ErrorReply(reply, 403, "not_team_member");
    QString picture = OwnRecord(state, user).value(QStringLiteral("profile_image")).toString();
    if (!ApplyPicture(body, user, picture))
        return ErrorReply(reply, 400, "invalid_image");
    QJsonObject changed;
    ChangeMemberships(
        state, user, [&](const QJsonObject& m) { return !perTeam || StateId(m.value(QStringLiteral("team"))) == team; },
        [&](QJsonObject& m) {
            // Only fields present in the body are written, so a missing one keeps its value while
            // an empty string clears it.
            for (const char* key : {"message", "mobile", "phone", "birthday"})
                if (body.contains(QLatin1String(key)))
                    m.insert(QLatin1String(key), body.value(QLatin1String(key)).toString());
            m.insert(QStringLiteral("profile_image"), picture);
            // Only the one-team call sets this mark. It doesn't shield the entry: a later change
            // of the whole profile is written to it as well.
            if (perTeam)
                m.insert(QStringLiteral("is_profile"), true);
            // With several memberships the last one changed is echoed.
            changed = m;
        });
    QJsonObject echo = Echo(changed, {"profile_image", "message", "mobile", "phone"});
    if (!perTeam) {
        echo.insert(QStringLiteral("birthday"), changed.value(QStringLiteral("birthday")).toString());
        // Sent as 1 or 0 here, whereas the GET calls send true or false.
        echo.insert(QStringLiteral("is_lunar"), changed.value(QStringLiteral("is_lunar")).toBool() ? 1 : 0);
    }
    reply.body = QJsonDocument(echo).toJson(QJsonDocument::Compact);
}

} // namespace

// The member's own profile and the per-team profiles.
void RegisterProfileRoutes(LoopbackService& service)
{
    service.route(ServiceRole::Auth, "GET", QStringLiteral("/v1/user"), WithSession(service, GetUser));
    // This pattern must stay without a capture group, as PutProfile would take a capture for a
    // team.
    service.route(ServiceRole::Auth, "PUT", QStringLiteral("/v1/user"), WithSession(service, PutProfile));
    service.route(ServiceRole::Auth, "GET", QStringLiteral("/v1/user/(\\d+)/team/(\\d+)"),
                  WithSession(service, GetUserTeam));
    service.route(ServiceRole::Auth, "PUT", QStringLiteral("/v1/user/team/(\\d+)"), WithSession(service, PutProfile));
}
