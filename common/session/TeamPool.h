#pragma once

#include "DirectoryReply.h"
#include "PresenceTable.h"
#include "api/ItemRecords.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QVector>

// The signed-in member's organisation in memory: teams, their departments, their members and each
// member's presence. Filled by the shell from the team and presence replies, read by every window on
// the GUI thread; it emits nothing, so whoever changes it tells the views to repaint.
//
// A team record carries the shell's bookkeeping in its spare fields: spare1 the load state (0 not
// loaded, 1 loaded, 2 due for an incremental update), spare2 the time of the last applied directory
// reply and spare3 that of the last applied presence reply.
class TeamPool : public QObject
{
    Q_OBJECT

public:
    static TeamPool* GetInstance();
    static void ReleaseInstance();

    // "[team|other]", both unsigned decimal: the text form of every department, member and presence key.
    static QString MakeKey(quint64 team, quint64 other);

    // Teams.
    team_info* FindTeam(quint64 team);
    bool HasTeam(quint64 team) const { return teams_.contains(team); }
    bool HasTeams() const { return !teams_.isEmpty(); }
    int GetTeamCount() const { return teams_.size(); }
    QString GetTeamName(quint64 team) const;
    void GetTeamList(QVector<team_info>& list) const;
    void GetTeamIndexList(QVector<quint64>& list) const;
    bool IsAllTeamsLoaded() const;

    // Departments.
    user_team_info* FindDepartment(quint64 team, quint64 department);
    bool HasDepartment(quint64 team, quint64 department) const;
    void GetTeamDepartments(quint64 team, QVector<user_team_info>& list) const;

    // Members.
    user_info* FindUser(quint64 team, quint64 user);
    bool HasUser(quint64 team, quint64 user) const;
    void GetTeamUsers(quint64 team, QVector<user_info>& list) const;
    const user_info* FindUser(quint64 team, quint64 user) const;
    // The team's members in pool order: shared with the pool, not copied, until the pool changes.
    QVector<quint64> GetTeamUserOrder(quint64 team) const { return userOrder_.value(team); }
    QString GetUserName(quint64 team, quint64 user) const;
    QString GetUserDepartmentName(quint64 team, quint64 user) const;
    // The stand-in for any member the pool does not hold; the same record whatever the arguments.
    const user_info& GetEmptyUserInfo(quint64 team, quint64 user, int flag) const;
    // Empty for a member who is not held or not approved; "off_line" when nothing was stored. Valid
    // until the pool next changes: asked for every painted row, so it is not copied.
    const QString& GetUserPresence(quint64 team, quint64 user) const;

    // Writers.
    void SetTeamInfo(const team_info& team);
    void SetTeamList(QVector<team_info>& teams);
    void RemoveTeam(quint64 team);
    void GetAddedTeams(const QVector<team_info>& fresh, QVector<quint64>& added) const;
    void GetRemovedTeams(const QVector<team_info>& fresh, QVector<quint64>& removed) const;
    void SetDepartmentInfo(const user_team_info& department);
    // Normalises the record in place (name, e-mail, kept account) and stores a copy.
    void SetUserInfo(user_info& user);
    void SetPresence(quint64 team, quint64 user, const QString& presence, const QString& caller);
    // A presence reply's map, member index as decimal text -> presence; keys that are no index are skipped.
    void SetPresences(quint64 team, const QVariantMap& presences, const QString& caller);

    // A team's full directory reply: the reply object as parsed, or a variant map of it.
    void UpdateTeamWithInfoMap(const QJsonObject& reply);
    void UpdateTeamWithInfoMap(const QVariantMap& reply);
    // Applies the next `count` records of a read reply, the team's name and time before the first;
    // true once every record is in, or when the pool does not hold the team (then nothing changes).
    // Slices applied one after another leave the pool as one call for the whole reply does.
    bool ApplyDirectoryReply(DirectoryReply& reply, int count);
    void UpdateDepartmentWithInfoMap(quint64 team, const QString& teamName, const QJsonArray& departments);
    void UpdateUserInfoWithInfoArray(quint64 team, const QString& teamName, quint64 department,
                                     const QJsonArray& users);

    void RetranslatePlaceholders();
    void Clear();

    // Grows with every change of a team, department or member record (not of presence, and not of
    // what is written through the pointers of the Find calls): a view built at one revision
    // needs no rebuild while the revision stays.
    quint64 GetRevision() const { return revision_; }

private:
    explicit TeamPool(QObject* parent = nullptr);

    // (team, department or user): hashed as a pair, equal exactly when the key texts are equal.
    struct Key
    {
        quint64 team;
        quint64 id;
        bool operator==(const Key& other) const { return team == other.team && id == other.id; }
    };
    friend uint qHash(const Key& key, uint seed) { return qHash(qMakePair(key.team, key.id), seed); }

    void ApplyEntries(QVector<DirectoryEntry>& entries, int from, int to);
    void SetPlaceholders(const QString& user, const QString& team, const QString& department);
    // One copy of a text that thousands of members hold alike (status, position, job title).
    void Share(QString& text);

    // Nodes of QMap and QHash stay put on insertion, so the pointers handed out by the Find calls
    // survive until their own entry is replaced, removed or cleared.
    QMap<quint64, team_info> teams_; // ascending team index
    QHash<Key, user_team_info> departments_;
    QHash<Key, user_info> users_;
    PresenceTable presence_;
    // Each team's department and member indexes in the order they first arrived; the pool's listing
    // order. Kept per team so that building one team's tree walks only that team.
    QHash<quint64, QVector<quint64>> departmentOrder_;
    QHash<quint64, QVector<quint64>> userOrder_;
    QSet<QString> sharedTexts_;
    user_info placeholder_;
    quint64 revision_ = 0;
};
