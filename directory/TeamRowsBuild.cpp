#include "TeamRowsBuild.h"

#include "DepartmentTree.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"

#include <utility>

namespace {

const QString kApproval = QStringLiteral("approval");

QString KeptEmail(const QString& email)
{
    return email.indexOf(QLatin1Char('@')) > 0 ? email : QString();
}

} // namespace

TeamRowsBuild::Deadline::Deadline(int budgetMs)
    : budgetMs_(budgetMs)
{
    clock_.start();
}

TeamRowsBuild::TeamRowsBuild(const QVector<team_info>& teams, bool checkMode)
    : teams_(teams)
    , checkMode_(checkMode)
    , me_(SessionStore::GetInstance()->GetMyUserIndex())
{
    const TeamPool* pool = TeamPool::GetInstance();
    revision_ = pool->GetRevision();
    sources_.resize(teams.size());
    for (int i = 0; i < teams.size(); ++i) {
        // The pool appends to the lists it is given: each team starts from empty ones.
        pool->GetTeamDepartments(teams.at(i).index, sources_[i].departments);
        sources_[i].users = pool->GetTeamUserOrder(teams.at(i).index);
    }
}

// The departments of the team being built all hang below its row by now.
TeamRowsBuild::~TeamRowsBuild()
{
    qDeleteAll(rows_.teams);
}

bool TeamRowsBuild::IsFrom(const QVector<team_info>& teams, quint64 revision, bool checkMode) const
{
    if (revision != revision_ || checkMode != checkMode_ || teams.size() != teams_.size())
        return false;
    for (int i = 0; i < teams.size(); ++i)
        if (teams.at(i).index != teams_.at(i).index || teams.at(i).name != teams_.at(i).name)
            return false;
    return true;
}

bool TeamRowsBuild::Step(const Deadline& deadline)
{
    while (team_ < teams_.size()) {
        if (nextUser_ < 0) {
            BuildTeamAndDepartments();
            nextUser_ = sources_.at(team_).users.size() - 1;
        } else {
            // Members go in from the last one to the top of their row: they end up in pool order,
            // above the departments.
            BuildUser(sources_.at(team_).users.at(nextUser_--));
        }
        if (nextUser_ < 0) {
            departmentItems_.clear();
            sources_[team_] = Source(); // done with: the copies go now
            ++team_;
        }
        if (deadline.Passed())
            break;
    }
    return IsDone();
}

TeamRowsBuild::Rows TeamRowsBuild::TakeRows()
{
    return std::exchange(rows_, Rows());
}

void TeamRowsBuild::BuildTeamAndDepartments()
{
    const team_info& team = teams_.at(team_);
    TreeItemData teamData;
    teamData.type = TreeItemData::TeamRow;
    teamData.team = team.index;
    teamData.name = team.name;
    auto* teamRow = new DepartmentTreeItem(teamData);
    teamRow->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    rows_.teams.append(teamRow);
    rows_.teamItems.insert(team.index, teamRow);

    const QVector<user_team_info>& departments = sources_.at(team_).departments;
    departmentItems_.clear();
    for (const user_team_info& department : departments) {
        if (department.is_delete) {
            delete departmentItems_.take(department.index); // none has a parent yet
            continue;
        }
        TreeItemData data;
        data.type = TreeItemData::DepartmentRow;
        data.parent = department.parent;
        data.team = team.index;
        data.index = department.index;
        data.name = department.name;
        auto* row = new DepartmentTreeItem(data);
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        if (checkMode_)
            row->setCheckState(0, Qt::Unchecked);
        // A repeated record replaces the earlier row.
        delete departmentItems_.value(department.index);
        departmentItems_.insert(department.index, row);
    }

    for (const user_team_info& department : departments) {
        DepartmentTreeItem* row = departmentItems_.value(department.index);
        if (!row || row->parent())
            continue;
        QTreeWidgetItem* parent = department.parent ? departmentItems_.value(department.parent) : teamRow;
        // A parent below the row itself would close a loop; such a department stays out like an orphan.
        if (parent && !DepartmentTreeItem::IsAncestorOrSelf(row, parent))
            parent->addChild(row);
    }

    // Departments that did not reach the team row stay out of the tree: forget and free them.
    QVector<DepartmentTreeItem*> detached;
    for (auto it = departmentItems_.begin(); it != departmentItems_.end();) {
        if (DepartmentTree::GetTopItem(it.value()) == teamRow) {
            rows_.departmentRows.insert({team.index, it.key()}, it.value());
            ++it;
            continue;
        }
        if (!it.value()->parent())
            detached << it.value();
        it = departmentItems_.erase(it);
    }
    qDeleteAll(detached);
}

void TeamRowsBuild::BuildUser(quint64 index)
{
    const quint64 team = teams_.at(team_).index;
    const user_info* found = static_cast<const TeamPool*>(TeamPool::GetInstance())->FindUser(team, index);
    if (!found)
        return; // gone since the build started
    const user_info& user = *found;
    if ((checkMode_ && user.index == me_) || user.status != kApproval)
        return;
    const quint64 department = user.department.index;
    DepartmentTreeItem* parent = department ? departmentItems_.value(department) : rows_.teams.last();
    if (!parent || rows_.userRows.contains({team, user.index}))
        return;
    auto* row = new DepartmentTreeItem(MakeUserData(user, parent->Data().name));
    row->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    if (checkMode_ && user.index)
        row->setCheckState(0, Qt::Unchecked);
    parent->insertChild(0, row);
    rows_.userRows.insert({team, user.index}, row);
}

TreeItemData TeamRowsBuild::MakeUserData(const user_info& user, const QString& departmentName)
{
    TreeItemData data;
    data.type = TreeItemData::UserRow;
    data.parent = user.department.index;
    data.team = user.team;
    data.index = user.index;
    data.name = user.name;
    data.message = user.message;
    data.phone = user.phone;
    data.mobile = user.mobile;
    data.email = KeptEmail(user.email);
    data.position = user.position;
    data.jobTitle = user.job_title;
    data.departmentName = departmentName;
    return data;
}

bool TeamRowsBuild::DeleteRows(QVector<QTreeWidgetItem*>& rows, const Deadline& deadline)
{
    // Children are taken off first, so that each delete frees one row and the work can stop anywhere.
    while (!rows.isEmpty()) {
        QTreeWidgetItem* row = rows.takeLast();
        const QList<QTreeWidgetItem*> children = row->takeChildren();
        for (QTreeWidgetItem* child : children)
            rows.append(child);
        delete row;
        if (deadline.Passed())
            break;
    }
    return rows.isEmpty();
}
