#pragma once

#include "api/ItemRecords.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVector>

// A team's full directory reply read into the records the team pool stores, in the order it stores
// them: the members of no department, then each department before its members and its
// sub-departments. Reading touches nothing shared, so a large reply is read on a worker thread;
// the team pool applies the records on the GUI thread, all at once or a slice at a time.
struct DirectoryEntry
{
    bool isDepartment = false;
    user_team_info department; // team, team name, index, name and parent
    user_info user;            // team, team name and department index; the department's name is the pool's
    QString presence;
};

struct DirectoryReply
{
    bool empty = true; // an empty reply changes nothing
    quint64 team = 0;
    QString name;
    quint64 time = 0;
    QVector<DirectoryEntry> entries;
    int memberCount = 0;
    // How far the pool has applied it: the team's name and time first, then the entries in order.
    bool headerApplied = false;
    int next = 0;
};

DirectoryReply ReadDirectoryReply(const QJsonObject& reply);
void ReadDirectoryDepartments(quint64 team, const QString& teamName, const QJsonArray& departments,
                              QVector<DirectoryEntry>& entries);
void ReadDirectoryMembers(quint64 team, const QString& teamName, quint64 department, const QJsonArray& users,
                          QVector<DirectoryEntry>& entries);
