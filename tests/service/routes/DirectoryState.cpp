#include "DirectoryState.h"

#include <QHash>
#include <QVector>

namespace {

const QString kId = QStringLiteral("id");
const QString kTeam = QStringLiteral("team");
const QString kTime = QStringLiteral("time");
const QString kParent = QStringLiteral("parent");
const QString kDepartment = QStringLiteral("department");
const QString kIndex = QStringLiteral("index");
const QString kName = QStringLiteral("name");
const QString kUsers = QStringLiteral("users");

QJsonObject TeamEntry(const QJsonObject& state, quint64 team)
{
    const QJsonArray teams = state.value(QStringLiteral("teams")).toArray();
    const int at = FindEntry(teams, team);
    return at < 0 ? QJsonObject() : teams.at(at).toObject();
}

// One team's departments and members, grouped for building the tree.
struct TeamTree
{
    QVector<QJsonObject> departments;             // live ones of the team, in state order
    QHash<quint64, QVector<int>> children;        // parent id -> positions in departments
    QHash<quint64, QVector<QJsonObject>> members; // department id (0: the team itself) -> members

    TeamTree(const QJsonObject& state, quint64 team)
    {
        QHash<quint64, int> known;
        for (const QJsonValue& value : state.value(QStringLiteral("departments")).toArray()) {
            const QJsonObject d = value.toObject();
            if (StateId(d.value(kTeam)) != team || d.value(QStringLiteral("is_delete")).toBool())
                continue;
            known.insert(StateId(d.value(kId)), departments.size());
            departments.append(d);
        }
        for (int i = 0; i < departments.size(); ++i) {
            const quint64 parent = StateId(departments[i].value(kParent));
            // A department under a missing parent shows at the top rather than vanish.
            children[known.contains(parent) ? parent : 0].append(i);
        }
        for (const QJsonValue& value : state.value(kUsers).toArray()) {
            const QJsonObject m = value.toObject();
            if (StateId(m.value(kTeam)) != team)
                continue;
            const quint64 department = StateId(m.value(kDepartment));
            members[known.contains(department) ? department : 0].append(m);
        }
    }

    QJsonArray MembersOf(quint64 department) const
    {
        QJsonArray list;
        for (const QJsonObject& m : members.value(department)) {
            QJsonObject o = MemberObject(m);
            o.insert(QStringLiteral("pc_status"), m.value(QStringLiteral("pc_status")).toString());
            list.append(o);
        }
        return list;
    }

    QJsonArray DepartmentsUnder(quint64 parent) const
    {
        QJsonArray list;
        for (int i : children.value(parent)) {
            const QJsonObject& d = departments[i];
            const quint64 id = StateId(d.value(kId));
            list.append(QJsonObject{{kIndex, double(id)},
                                    {kName, d.value(kName).toString()},
                                    {kParent, double(StateId(d.value(kParent)))},
                                    {kUsers, MembersOf(id)},
                                    {kDepartment, DepartmentsUnder(id)}});
        }
        return list;
    }
};

} // namespace

quint64 StateId(const QJsonValue& value)
{
    return quint64(value.toDouble());
}

quint64 StateClock(const QJsonObject& state)
{
    return StateId(state.value(QStringLiteral("clock")));
}

quint64 StateTick(QJsonObject& state)
{
    const quint64 now = StateClock(state) + 1;
    state.insert(QStringLiteral("clock"), double(now));
    return now;
}

int FindEntry(const QJsonArray& list, quint64 id)
{
    for (int i = 0; i < list.size(); ++i)
        if (StateId(list.at(i).toObject().value(kId)) == id)
            return i;
    return -1;
}

int FindMembership(const QJsonArray& users, quint64 team, quint64 user)
{
    for (int i = 0; i < users.size(); ++i) {
        const QJsonObject m = users.at(i).toObject();
        if (StateId(m.value(kId)) == user && StateId(m.value(kTeam)) == team)
            return i;
    }
    return -1;
}

QString MembershipStatus(const QJsonObject& membership)
{
    return membership.value(QStringLiteral("status")).toString(QStringLiteral("approval"));
}

QJsonObject MemberObject(const QJsonObject& m)
{
    QJsonObject o{{kIndex, double(StateId(m.value(kId)))},
                  {kName, m.value(kName).toString()},
                  {QStringLiteral("status"), MembershipStatus(m)}};
    const QString email = m.value(QStringLiteral("email")).toString();
    o.insert(QStringLiteral("email"), email);
    // Older entries of the demo data carry no account: the mailbox name stands in.
    o.insert(QStringLiteral("account"), m.value(QStringLiteral("account")).toString(email.section('@', 0, 0)));
    for (const char* key : {"profile_image", "message", "phone", "mobile", "position", "job_title"})
        o.insert(QLatin1String(key), m.value(QLatin1String(key)).toString());
    return o;
}

QJsonObject DepartmentObject(const QJsonObject& d)
{
    return QJsonObject{{kIndex, double(StateId(d.value(kId)))},
                       {kName, d.value(kName).toString()},
                       {kParent, double(StateId(d.value(kParent)))},
                       {QStringLiteral("is_delete"), d.value(QStringLiteral("is_delete")).toBool()}};
}

QJsonObject TeamDirectoryReply(const QJsonObject& state, quint64 team)
{
    const TeamTree tree(state, team);
    return QJsonObject{{kIndex, double(team)},
                       {kName, TeamEntry(state, team).value(kName).toString()},
                       {kTime, double(StateClock(state))},
                       {kUsers, tree.MembersOf(0)},
                       {kDepartment, tree.DepartmentsUnder(0)}};
}

QJsonObject TeamChangeReply(const QJsonObject& state, quint64 team, quint64 since)
{
    QJsonArray departments;
    QHash<quint64, QJsonObject> byId;
    for (const QJsonValue& value : state.value(QStringLiteral("departments")).toArray()) {
        const QJsonObject d = value.toObject();
        if (StateId(d.value(kTeam)) != team)
            continue;
        byId.insert(StateId(d.value(kId)), d);
        if (StateId(d.value(kTime)) > since)
            departments.append(DepartmentObject(d));
    }
    QJsonArray users;
    for (const QJsonValue& value : state.value(kUsers).toArray()) {
        const QJsonObject m = value.toObject();
        if (StateId(m.value(kTeam)) != team || StateId(m.value(kTime)) <= since)
            continue;
        QJsonObject o = MemberObject(m);
        const auto d = byId.constFind(StateId(m.value(kDepartment)));
        o.insert(kDepartment, d == byId.cend() ? QJsonObject() : DepartmentObject(*d));
        users.append(o);
    }
    return QJsonObject{{kIndex, double(team)},
                       {kName, TeamEntry(state, team).value(kName).toString()},
                       {kTime, double(StateClock(state))},
                       {kDepartment, departments},
                       {kUsers, users}};
}

QJsonObject GenerateOrganisation(quint64 team, int departments, int members)
{
    static const char* const first[] = {"Ada", "Bo",  "Cy",   "Di",   "Eun",  "Farid", "Greta", "Hana",
                                        "Ivo", "Jae", "Kofi", "Lena", "Mina", "Noor",  "Oskar", "Priya"};
    static const char* const last[] = {"Quill", "Lind", "Moss",   "Roe",  "Park", "Haddad", "Lund", "Kim",
                                       "Novak", "Seo",  "Mensah", "Vogt", "Rao",  "Aziz",   "Berg", "Nair"};
    static const char* const areas[] = {"Sales", "Operations", "Engineering", "Finance", "Support", "Design"};
    static const char* const presence[] = {"on_line", "off_line", "left_seat", "mobile", "off_line"};
    const quint64 firstDepartment = team * 100000;
    const quint64 firstUser = team * 1000000;

    QJsonArray departmentList;
    for (int i = 0; i < departments; ++i) {
        // An eight-way tree: a few levels deep, wide at the bottom, as large firms are.
        const quint64 parent = i == 0 ? 0 : firstDepartment + quint64((i - 1) / 8);
        departmentList.append(QJsonObject{{kId, double(firstDepartment + i)},
                                          {kTeam, double(team)},
                                          {kParent, double(parent)},
                                          {kName, QStringLiteral("%1 %2").arg(QLatin1String(areas[i % 6])).arg(i)},
                                          {kTime, 1.0}});
    }
    QJsonArray userList;
    for (int i = 0; i < members; ++i) {
        const QString name =
            QStringLiteral("%1 %2").arg(QLatin1String(first[i % 16]), QLatin1String(last[(i / 16) % 16]));
        const QString account = QStringLiteral("member%1").arg(i);
        userList.append(
            QJsonObject{{kId, double(firstUser + i)},
                        {kTeam, double(team)},
                        {kDepartment, departments > 0 ? double(firstDepartment + quint64(i % departments)) : 0.0},
                        {kName, name},
                        {QStringLiteral("email"), account + QStringLiteral("@generated.test")},
                        {QStringLiteral("account"), account},
                        {QStringLiteral("position"), QStringLiteral("Staff")},
                        {QStringLiteral("job_title"), QLatin1String(areas[i % 6])},
                        {QStringLiteral("phone"), QStringLiteral("+82-2-555-%1").arg(i, 5, 10, QLatin1Char('0'))},
                        {QStringLiteral("mobile"), QStringLiteral("+82-10-555-%1").arg(i, 5, 10, QLatin1Char('0'))},
                        {QStringLiteral("message"), i % 3 == 0 ? QStringLiteral("Back on Monday") : QString()},
                        {QStringLiteral("profile_image"), QStringLiteral("/profile/%1/photo.png").arg(firstUser + i)},
                        {QStringLiteral("pc_status"), QLatin1String(presence[i % 5])},
                        {kTime, 1.0}});
    }
    return QJsonObject{
        {QStringLiteral("teams"),
         QJsonArray{QJsonObject{{kId, double(team)}, {kName, QStringLiteral("Generated %1").arg(team)}}}},
        {QStringLiteral("departments"), departmentList},
        {kUsers, userList},
        {QStringLiteral("clock"), 1.0}};
}

bool AddGeneratedTeam(QJsonObject& state, quint64 team, int members, quint64 member)
{
    QJsonArray users = state.value(kUsers).toArray();
    const int at = FindEntry(users, member);
    if (at < 0)
        return false;
    const QJsonObject organisation = GenerateOrganisation(team, qMax(1, members / 10), members);
    for (const QString& key : {QStringLiteral("teams"), QStringLiteral("departments")}) {
        QJsonArray entries = state.value(key).toArray();
        for (const QJsonValue& entry : organisation.value(key).toArray())
            entries.append(entry);
        state.insert(key, entries);
    }
    for (const QJsonValue& entry : organisation.value(kUsers).toArray())
        users.append(entry);
    QJsonObject membership = users.at(at).toObject();
    membership.insert(kTeam, double(team));
    membership.insert(kDepartment, double(team * 100000)); // the generated tree's top department
    membership.insert(kTime, 1.0);
    users.append(membership);
    state.insert(kUsers, users);
    return true;
}
