#include "DirectoryReply.h"

#include <QJsonValue>

namespace {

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

} // namespace

DirectoryReply ReadDirectoryReply(const QJsonObject& reply)
{
    DirectoryReply read;
    if (reply.isEmpty())
        return read;
    read.empty = false;
    read.team = Number(reply.value(kIndex));
    read.name = Text(reply.value(kName));
    read.time = Number(reply.value(kTime));
    ReadDirectoryMembers(read.team, read.name, 0, reply.value(kUsers).toArray(), read.entries);
    ReadDirectoryDepartments(read.team, read.name, reply.value(kDepartment).toArray(), read.entries);
    for (const DirectoryEntry& entry : qAsConst(read.entries))
        read.memberCount += entry.isDepartment ? 0 : 1;
    return read;
}

void ReadDirectoryDepartments(quint64 team, const QString& teamName, const QJsonArray& departments,
                              QVector<DirectoryEntry>& entries)
{
    for (const QJsonValue& element : departments) {
        const QJsonObject object = element.toObject();
        DirectoryEntry entry;
        entry.isDepartment = true;
        user_team_info& department = entry.department;
        department.index = Number(object.value(kIndex));
        department.name = Text(object.value(kName));
        department.parent = Number(object.value(kParent));
        department.team = team;
        department.team_name = teamName;
        entries.append(entry);
        ReadDirectoryMembers(team, teamName, department.index, object.value(kUsers).toArray(), entries);
        ReadDirectoryDepartments(team, teamName, object.value(kDepartment).toArray(), entries);
    }
}

void ReadDirectoryMembers(quint64 team, const QString& teamName, quint64 department, const QJsonArray& users,
                          QVector<DirectoryEntry>& entries)
{
    entries.reserve(entries.size() + users.size());
    for (const QJsonValue& element : users) {
        const QJsonObject object = element.toObject();
        DirectoryEntry entry;
        user_info& user = entry.user;
        for (const MemberText& field : kMemberTexts)
            user.*(field.text) = Text(object.value(field.key));
        user.index = Number(object.value(kIndex));
        user.team = team;
        user.team_name = teamName;
        user.department.index = department;
        entry.presence = Text(object.value(kPresence));
        entries.append(std::move(entry));
    }
}
