#include "TeamPool.h"

#include "SessionStore.h"
#include "common/foundation/Log.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>
#include <limits>

namespace {

TeamPool* instance = nullptr;

const QString kBlank = QStringLiteral(" ");
const QString kOffLine = QStringLiteral("off_line");
const QString kNoPresence;
const QString kApproval = QStringLiteral("approval");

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

const user_info* TeamPool::FindUser(quint64 team, quint64 user) const
{
    const auto it = users_.constFind({team, user});
    return it == users_.cend() ? nullptr : &it.value();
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
    const PresenceTable::Entry entry = presence_.Find(team, user);
    if (!entry.held || !entry.approved)
        return kNoPresence;
    return entry.text < 0 ? kOffLine : presence_.Text(entry.text);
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
    presence_.SetMember(user.team, user.index, user.status == kApproval);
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
    presence_.SetPresence(team, user, presence.isEmpty() ? kOffLine : presence);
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
    DirectoryReply read = ReadDirectoryReply(reply);
    ApplyDirectoryReply(read, std::numeric_limits<int>::max());
}

bool TeamPool::ApplyDirectoryReply(DirectoryReply& reply, int count)
{
    if (reply.empty)
        return true;
    team_info* team = FindTeam(reply.team);
    if (!team)
        return true; // never held, or removed between two slices
    if (!reply.headerApplied) {
        reply.headerApplied = true;
        team->name = reply.name;
        ++revision_;
        team->spare2 = reply.time;
        team->spare3 = team->spare2;
        users_.reserve(users_.size() + reply.memberCount);
        presence_.Reserve(reply.team, reply.memberCount);
    }
    const int end = reply.entries.size() - reply.next > count ? reply.next + count : reply.entries.size();
    ApplyEntries(reply.entries, reply.next, end);
    reply.next = end;
    return reply.next == reply.entries.size();
}

void TeamPool::UpdateDepartmentWithInfoMap(quint64 team, const QString& teamName, const QJsonArray& departments)
{
    QVector<DirectoryEntry> entries;
    ReadDirectoryDepartments(team, teamName, departments, entries);
    ApplyEntries(entries, 0, entries.size());
}

void TeamPool::UpdateUserInfoWithInfoArray(quint64 team, const QString& teamName, quint64 department,
                                           const QJsonArray& users)
{
    QVector<DirectoryEntry> entries;
    ReadDirectoryMembers(team, teamName, department, users, entries);
    ApplyEntries(entries, 0, entries.size());
}

// A member takes the name of the department stored when it is applied, as the reply's order
// puts each department before its members.
void TeamPool::ApplyEntries(QVector<DirectoryEntry>& entries, int from, int to)
{
    static const QString caller = QStringLiteral("TeamPool::UpdateUserInfoWithInfoArray");
    for (int i = from; i < to; ++i) {
        DirectoryEntry& entry = entries[i];
        if (entry.isDepartment) {
            SetDepartmentInfo(entry.department);
            continue;
        }
        user_info& user = entry.user;
        const auto stored = departments_.constFind({user.team, user.department.index});
        user.department.name = stored == departments_.cend() ? QString() : stored->name;
        SetUserInfo(user);
        SetPresence(user.team, user.index, entry.presence, caller);
        entry = DirectoryEntry(); // what is applied is not held twice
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
    presence_.Clear();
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
