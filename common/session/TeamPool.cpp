#include "TeamPool.h"

#include "SessionStore.h"
#include "common/foundation/Log.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>

namespace {

TeamPool* instance = nullptr;

const QString kBlank = QStringLiteral(" ");
const QString kOffLine = QStringLiteral("off_line");
const QString kApproval = QStringLiteral("approval");

// Keys of the full directory reply.
const QLatin1String kIndex("index");
const QLatin1String kName("name");
const QLatin1String kTime("time");
const QLatin1String kUsers("users");
const QLatin1String kDepartment("department");
const QLatin1String kParent("parent");
const QLatin1String kPresence("pc_status");

// The text fields of a member in the reply.
struct MemberText
{
    QLatin1String key;
    QString user_info::*text;
};
const MemberText kMemberTexts[] = {
    {QLatin1String("account"), &user_info::account},
    {QLatin1String("email"), &user_info::email},
    {QLatin1String("job_title"), &user_info::job_title},
    {QLatin1String("message"), &user_info::message},
    {QLatin1String("mobile"), &user_info::mobile},
    {QLatin1String("name"), &user_info::name},
    {QLatin1String("phone"), &user_info::phone},
    {QLatin1String("position"), &user_info::position},
    {QLatin1String("profile_image"), &user_info::profile_image},
    {QLatin1String("status"), &user_info::status},
};

// Values are read as the reply's variant conversion gives them: a number where a text belongs
// becomes its decimal text, and an index sent as decimal text is that number.
QString Text(const QJsonValue& value)
{
    return value.isString() ? value.toString() : value.toVariant().toString();
}

quint64 Number(const QJsonValue& value)
{
    return value.toVariant().toULongLong();
}

void ReadMember(const QJsonObject& object, user_info& user, QString& presence)
{
    for (const MemberText& field : kMemberTexts)
        user.*(field.text) = Text(object.value(field.key));
    user.index = Number(object.value(kIndex));
    presence = Text(object.value(kPresence));
}

bool ByName(const team_info& a, const team_info& b)
{
    return a.name < b.name; // UTF-16 code units: every upper-case Latin letter before every lower-case one
}

// An address is kept only when something stands before its first "@".
QString CheckedEmail(const QString& email)
{
    return email.indexOf(QLatin1Char('@')) >= 1 ? email : QString();
}

} // namespace

TeamPool* TeamPool::GetInstance()
{
    if (!instance)
        instance = new TeamPool;
    return instance;
}

void TeamPool::ReleaseInstance()
{
    delete instance;
    instance = nullptr;
}

TeamPool::TeamPool(QObject* parent)
    : QObject(parent)
{
    SetPlaceholders(kBlank, kBlank, kBlank);
}

QString TeamPool::MakeKey(quint64 team, quint64 other)
{
    return QStringLiteral("[%1|%2]").arg(team).arg(other);
}

team_info* TeamPool::FindTeam(quint64 team)
{
    const auto it = teams_.find(team);
    return it == teams_.end() ? nullptr : &it.value();
}

QString TeamPool::GetTeamName(quint64 team) const
{
    const auto it = teams_.constFind(team);
    return it == teams_.cend() ? QString() : it->name;
}

void TeamPool::GetTeamList(QVector<team_info>& list) const
{
    for (const team_info& team : teams_)
        list.append(team);
    std::sort(list.begin(), list.end(), ByName);
}

void TeamPool::GetTeamIndexList(QVector<quint64>& list) const
{
    QVector<team_info> teams;
    GetTeamList(teams);
    for (const team_info& team : teams)
        list.append(team.index);
}

bool TeamPool::IsAllTeamsLoaded() const
{
    return std::all_of(teams_.cbegin(), teams_.cend(), [](const team_info& t) { return t.spare1 == 1; });
}

user_team_info* TeamPool::FindDepartment(quint64 team, quint64 department)
{
    const auto it = departments_.find({team, department});
    return it == departments_.end() ? nullptr : &it.value();
}

bool TeamPool::HasDepartment(quint64 team, quint64 department) const
{
    return departments_.contains({team, department});
}

void TeamPool::GetTeamDepartments(quint64 team, QVector<user_team_info>& list) const
{
    const QVector<quint64> order = departmentOrder_.value(team);
    list.reserve(list.size() + order.size());
    for (quint64 department : order)
        list.append(departments_.value({team, department}));
}

user_info* TeamPool::FindUser(quint64 team, quint64 user)
{
    const auto it = users_.find({team, user});
    return it == users_.end() ? nullptr : &it.value();
}

bool TeamPool::HasUser(quint64 team, quint64 user) const
{
    return users_.contains({team, user});
}

void TeamPool::GetTeamUsers(quint64 team, QVector<user_info>& list) const
{
    const QVector<quint64> order = userOrder_.value(team);
    list.reserve(list.size() + order.size());
    for (quint64 user : order)
        list.append(users_.value({team, user}));
}

QString TeamPool::GetUserName(quint64 team, quint64 user) const
{
    const auto it = users_.constFind({team, user});
    return it == users_.cend() ? placeholder_.name : it->name;
}

QString TeamPool::GetUserDepartmentName(quint64 team, quint64 user) const
{
    const auto it = users_.constFind({team, user});
    return it == users_.cend() ? placeholder_.department.name : it->department.name;
}

const user_info& TeamPool::GetEmptyUserInfo(quint64, quint64, int) const
{
    return placeholder_;
}

const QString& TeamPool::GetUserPresence(quint64 team, quint64 user) const
{
    static const QString none;
    const auto entry = presence_.constFind({team, user});
    if (entry == presence_.cend() || !entry->held || !entry->approved)
        return none;
    return entry->presence.isNull() ? kOffLine : entry->presence;
}

void TeamPool::SetTeamInfo(const team_info& team)
{
    ++revision_;
    teams_.insert(team.index, team);
}

void TeamPool::SetTeamList(QVector<team_info>& teams)
{
    std::sort(teams.begin(), teams.end(), ByName);
    for (const team_info& team : teams)
        SetTeamInfo(team);
}

void TeamPool::RemoveTeam(quint64 team)
{
    ++revision_;
    teams_.remove(team);
}

void TeamPool::GetAddedTeams(const QVector<team_info>& fresh, QVector<quint64>& added) const
{
    for (const team_info& team : fresh)
        if (!teams_.contains(team.index))
            added.append(team.index);
}

void TeamPool::GetRemovedTeams(const QVector<team_info>& fresh, QVector<quint64>& removed) const
{
    for (quint64 stored : teams_.keys()) {
        const bool listed =
            std::any_of(fresh.cbegin(), fresh.cend(), [stored](const team_info& t) { return t.index == stored; });
        if (!listed)
            removed.append(stored);
    }
}

void TeamPool::SetDepartmentInfo(const user_team_info& department)
{
    ++revision_;
    const Key key{department.team, department.index};
    auto it = departments_.find(key);
    if (it == departments_.end()) {
        departments_.insert(key, department);
        departmentOrder_[department.team].append(department.index);
    } else {
        *it = department;
    }
}

void TeamPool::SetUserInfo(user_info& user)
{
    if (user.name.isEmpty())
        user.name = tr("no_name");
    user.email = CheckedEmail(user.email);
    Share(user.status);
    Share(user.position);
    Share(user.job_title);
    ++revision_;
    const Key key{user.team, user.index};
    PresenceEntry& entry = presence_[key];
    entry.held = true;
    entry.approved = user.status == kApproval;
    auto it = users_.find(key);
    if (it == users_.end()) {
        users_.insert(key, user);
        userOrder_[user.team].append(user.index);
        return;
    }
    if (user.account.isEmpty())
        user.account = it->account;
    *it = user;
}

void TeamPool::SetPresence(quint64 team, quint64 user, const QString& presence, const QString& caller)
{
    if (user == SessionStore::GetInstance()->GetMyUserIndex())
        WriteLog(2, QStringLiteral("TeamPool::SetPresence"), "SetPresence(%ls, %ls, %ls) func[%ls]",
                 QString::number(team).utf16(), QString::number(user).utf16(), presence.utf16(), caller.utf16());
    QString& stored = presence_[{team, user}].presence;
    stored = presence.isEmpty() ? kOffLine : presence;
    Share(stored);
}

void TeamPool::SetPresences(quint64 team, const QVariantMap& presences, const QString& caller)
{
    for (auto it = presences.cbegin(); it != presences.cend(); ++it) {
        bool ok = false;
        const quint64 user = it.key().toULongLong(&ok);
        if (ok)
            SetPresence(team, user, it.value().toString(), caller);
    }
}

void TeamPool::UpdateTeamWithInfoMap(const QVariantMap& reply)
{
    UpdateTeamWithInfoMap(QJsonObject::fromVariantMap(reply));
}

void TeamPool::UpdateTeamWithInfoMap(const QJsonObject& reply)
{
    if (reply.isEmpty())
        return;
    team_info* team = FindTeam(Number(reply.value(kIndex)));
    if (!team)
        return;
    team->name = Text(reply.value(kName));
    ++revision_;
    team->spare2 = Number(reply.value(kTime));
    team->spare3 = team->spare2;
    // Copies: the writers below may not keep a pointer into the team store.
    const quint64 index = team->index;
    const QString name = team->name;
    const QJsonArray users = reply.value(kUsers).toArray();
    if (!users.isEmpty())
        UpdateUserInfoWithInfoArray(index, name, 0, users);
    const QJsonArray departments = reply.value(kDepartment).toArray();
    if (!departments.isEmpty())
        UpdateDepartmentWithInfoMap(index, name, departments);
}

void TeamPool::UpdateDepartmentWithInfoMap(quint64 team, const QString& teamName, const QJsonArray& departments)
{
    for (const QJsonValue& element : departments) {
        const QJsonObject object = element.toObject();
        user_team_info department;
        department.index = Number(object.value(kIndex));
        department.name = Text(object.value(kName));
        department.parent = Number(object.value(kParent));
        department.team = team;
        department.team_name = teamName;
        SetDepartmentInfo(department);
        const QJsonArray users = object.value(kUsers).toArray();
        if (!users.isEmpty())
            UpdateUserInfoWithInfoArray(team, teamName, department.index, users);
        const QJsonArray children = object.value(kDepartment).toArray();
        if (!children.isEmpty())
            UpdateDepartmentWithInfoMap(team, teamName, children);
    }
}

void TeamPool::UpdateUserInfoWithInfoArray(quint64 team, const QString& teamName, quint64 department,
                                           const QJsonArray& users)
{
    const auto stored = departments_.constFind({team, department});
    const QString departmentName = stored == departments_.cend() ? QString() : stored->name;
    static const QString caller = QStringLiteral("TeamPool::UpdateUserInfoWithInfoArray");
    users_.reserve(users_.size() + users.size());
    presence_.reserve(presence_.size() + users.size());
    for (const QJsonValue& element : users) {
        user_info user;
        QString presence;
        ReadMember(element.toObject(), user, presence);
        user.team = team;
        user.team_name = teamName;
        user.department.index = department;
        user.department.name = departmentName;
        SetUserInfo(user);
        SetPresence(team, user.index, presence, caller);
    }
}

void TeamPool::RetranslatePlaceholders()
{
    SetPlaceholders(tr("unknown_user"), tr("unknown_team"), tr("unknown_department"));
}

void TeamPool::Clear()
{
    ++revision_;
    teams_.clear();
    departments_.clear();
    departmentOrder_.clear();
    users_.clear();
    userOrder_.clear();
    presence_.clear();
    sharedTexts_.clear();
    SetPlaceholders(kBlank, kBlank, kBlank);
}

// Empty texts stay as they are: a null one and an empty one would be taken for one.
void TeamPool::Share(QString& text)
{
    if (!text.isEmpty())
        text = *sharedTexts_.insert(text);
}

void TeamPool::SetPlaceholders(const QString& user, const QString& team, const QString& department)
{
    ++revision_;
    placeholder_.name = user;
    placeholder_.team_name = team;
    placeholder_.department.name = department;
}
