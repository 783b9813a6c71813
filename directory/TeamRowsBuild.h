#pragma once

#include "DepartmentTreeItem.h"
#include "api/ItemRecords.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QPair>
#include <QVector>

// The team branches of the organisation tree, built away from any view in bounded steps from the
// departments and the member order of the team pool taken at the start; each member's record is
// read when its row is built, since copying tens of thousands of them would hold up one pass. A pool
// that changes meanwhile has a newer revision, and the view builds again once this build is in. A
// large organisation takes several event-loop passes to build; the view is handed whole branches
// only. Rows not handed over are deleted with the build.
class TeamRowsBuild
{
public:
    using RowKey = QPair<quint64, quint64>; // (team, department or user)

    // What a finished build hands over: the team rows in order and every row by its key.
    struct Rows
    {
        QVector<DepartmentTreeItem*> teams;
        QMap<quint64, DepartmentTreeItem*> teamItems;
        QHash<RowKey, DepartmentTreeItem*> departmentRows;
        QHash<RowKey, DepartmentTreeItem*> userRows;
    };

    // A budget of GUI-thread time that starts now.
    class Deadline
    {
    public:
        explicit Deadline(int budgetMs);
        bool Passed() const { return clock_.elapsed() >= budgetMs_; }

    private:
        QElapsedTimer clock_;
        int budgetMs_;
    };

    TeamRowsBuild(const QVector<team_info>& teams, bool checkMode);
    ~TeamRowsBuild();
    TeamRowsBuild(const TeamRowsBuild&) = delete;
    TeamRowsBuild& operator=(const TeamRowsBuild&) = delete;

    // Builds rows until all are built or the deadline has passed, at least one row per call;
    // true when all are built.
    bool Step(const Deadline& deadline);
    bool IsDone() const { return team_ >= teams_.size(); }
    // True when the build started from these teams, this pool revision and this mode.
    bool IsFrom(const QVector<team_info>& teams, quint64 revision, bool checkMode) const;
    const QVector<team_info>& Teams() const { return teams_; }
    quint64 Revision() const { return revision_; }
    // The rows built so far, whole once the build is done; the build keeps none of them.
    Rows TakeRows();

    // Deletes detached rows and their descendants until none are left or the deadline has passed;
    // true when none are left.
    static bool DeleteRows(QVector<QTreeWidgetItem*>& rows, const Deadline& deadline);
    static TreeItemData MakeUserData(const user_info& user, const QString& departmentName);

private:
    struct Source
    {
        QVector<user_team_info> departments;
        QVector<quint64> users; // in pool order
    };

    void BuildTeamAndDepartments();
    void BuildUser(quint64 index);

    QVector<team_info> teams_;
    QVector<Source> sources_;
    quint64 revision_ = 0;
    bool checkMode_ = false;
    quint64 me_ = 0;
    // Where the build stands: the team, and the next member of it counted from the end (-1 while
    // its departments are not built yet).
    int team_ = 0;
    int nextUser_ = -1;
    QHash<quint64, DepartmentTreeItem*> departmentItems_; // the team being built
    Rows rows_;
};
