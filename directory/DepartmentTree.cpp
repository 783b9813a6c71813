#include "DepartmentTree.h"

#include "DepartmentTreeItemDelegate.h"
#include "api/Norvaneapi.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "common/widgets/StyleSheets.h"

#include <QScrollBar>
#include <QTimer>

namespace {

const QString kApproval = QStringLiteral("approval");

QString KeptEmail(const QString& email)
{
    return email.indexOf(QLatin1Char('@')) > 0 ? email : QString();
}

} // namespace

int DepartmentTree::presenceDelayMs = 300;
int DepartmentTree::toolTipDelayMs = 500;
int DepartmentTree::hoverExpandDelayMs = 1000;
int DepartmentTree::autoScrollIntervalMs = 100;

DepartmentTree::DepartmentTree(QWidget* parent)
    : QTreeWidget(parent)
    , delegate_(new DepartmentTreeItemDelegate(this))
    , api_(new Norvaneapi)
    , profileTimer_(new QTimer(this))
{
    setItemDelegate(delegate_);
    profileTimer_->setSingleShot(true);
    profileTimer_->setInterval(presenceDelayMs);
    connect(profileTimer_, &QTimer::timeout, this, &DepartmentTree::OnUserProfileUpdate_Timer);
    connect(this, &QTreeWidget::itemExpanded, this, &DepartmentTree::OnItemExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &DepartmentTree::OnItemCollapsed);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &DepartmentTree::OnItemSelectionChanged);
    connect(this, &QTreeWidget::itemChanged, this, &DepartmentTree::OnItemChanged);
    connect(SessionStore::GetInstance(), &SessionStore::sig_ProfileChanged, this, &DepartmentTree::OnProfileChanged);
    setMouseTracking(true);
    ApplyScrollBarStyle(this);
}

DepartmentTree::~DepartmentTree() = default;

void DepartmentTree::SetTeams(const QVector<team_info>& teams)
{
    if (dragging_) {
        pendingTeams_ = teams;
        hasPendingTeams_ = true;
        return;
    }
    if (rebuildGuard_.IsSet())
        return;
    TeamPool* pool = TeamPool::GetInstance();
    if (IsBuiltFrom(teams, pool->GetRevision()))
        return;
    BeginRebuild();
    TakeFavoritesRoot();
    ClearRows();
    EnsureFavoritesRoot();

    for (const team_info& team : teams) {
        departmentItems_.clear();
        TreeItemData data;
        data.type = TreeItemData::TeamRow;
        data.team = team.index;
        data.name = team.name;
        auto* row = new DepartmentTreeItem(data);
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        addTopLevelItem(row);
        teamItems_.insert(team.index, row);
        // The pool appends to the lists it is given: each team starts from empty ones.
        QVector<user_team_info> departments;
        pool->GetTeamDepartments(team.index, departments);
        BuildDepartmentItems(team.index, departments);
        QVector<user_info> users;
        pool->GetTeamUsers(team.index, users);
        BuildUserItems(team.index, users);
    }
    departmentItems_.clear();
    EndRebuild();
    builtTeams_.clear();
    for (const team_info& team : teams)
        builtTeams_.append({team.index, team.name});
    builtRevision_ = pool->GetRevision();
    built_ = true;
}

bool DepartmentTree::IsBuiltFrom(const QVector<team_info>& teams, quint64 revision) const
{
    if (!built_ || revision != builtRevision_ || teams.size() != builtTeams_.size())
        return false;
    for (int i = 0; i < teams.size(); ++i)
        if (teams.at(i).index != builtTeams_.at(i).first || teams.at(i).name != builtTeams_.at(i).second)
            return false;
    return true;
}

void DepartmentTree::SetCheckMode(bool on)
{
    if (on != checkMode_)
        built_ = false; // the rows differ in this mode
    checkMode_ = on;
}

void DepartmentTree::ClearTree()
{
    if (dragging_) {
        pendingTeams_.clear();
        hasPendingTeams_ = true;
        return;
    }
    TakeFavoritesRoot();
    ClearRows();
    expandedKeys_.clear();
    EnsureFavoritesRoot();
}

void DepartmentTree::ClearRows()
{
    built_ = false;
    searchIndex_.Clear();
    clear();
    teamItems_.clear();
    departmentItems_.clear();
    departmentRows_.clear();
    userRows_.clear();
}

// The favourites root is kept out of clear() and put back by EnsureFavoritesRoot.
void DepartmentTree::TakeFavoritesRoot()
{
    if (!favoritesRoot_)
        return;
    const int at = indexOfTopLevelItem(favoritesRoot_);
    if (at >= 0)
        takeTopLevelItem(at);
}

void DepartmentTree::BeginRebuild()
{
    rebuildGuard_.Set();
    setUpdatesEnabled(false);
    scrollValue_ = verticalScrollBar()->value();
    SaveExpandedItems();
    SaveSelectedItems();
}

void DepartmentTree::EndRebuild()
{
    RestoreExpandedItems();
    RestoreSelectedItems();
    if (scrollValue_ > 0)
        verticalScrollBar()->setValue(scrollValue_);
    setUpdatesEnabled(true);
    rebuildGuard_.Restore();
}

void DepartmentTree::BuildDepartmentItems(quint64 team, const QVector<user_team_info>& departments)
{
    for (const user_team_info& department : departments) {
        if (department.is_delete) {
            if (DepartmentTreeItem* row = departmentItems_.take(department.index)) {
                if (QTreeWidgetItem* parent = row->parent())
                    parent->removeChild(row);
                delete row;
            }
            continue;
        }
        TreeItemData data;
        data.type = TreeItemData::DepartmentRow;
        data.parent = department.parent;
        data.team = team;
        data.index = department.index;
        data.name = department.name;
        auto* row = new DepartmentTreeItem(data);
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        if (checkMode_)
            row->setCheckState(0, Qt::Unchecked);
        // A repeated record replaces the earlier row, which is not in the tree yet.
        delete departmentItems_.value(department.index);
        departmentItems_.insert(department.index, row);
    }

    DepartmentTreeItem* teamRow = teamItems_.value(team);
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
        if (GetTopItem(it.value()) == teamRow) {
            departmentRows_.insert({team, it.key()}, it.value());
            ++it;
            continue;
        }
        if (!it.value()->parent())
            detached << it.value();
        it = departmentItems_.erase(it);
    }
    qDeleteAll(detached);
}

void DepartmentTree::BuildUserItems(quint64 team, const QVector<user_info>& users)
{
    const quint64 me = SessionStore::GetInstance()->GetMyUserIndex();
    DepartmentTreeItem* teamRow = teamItems_.value(team);
    for (int i = users.size() - 1; i >= 0; --i) {
        const user_info& user = users.at(i);
        if (checkMode_ && user.index == me)
            continue;
        if (user.status != kApproval)
            continue;
        const quint64 department = user.department.index;
        DepartmentTreeItem* parent = department ? departmentItems_.value(department) : teamRow;
        if (!parent || userRows_.contains({team, user.index}))
            continue;
        auto* row = new DepartmentTreeItem(MakeUserData(user, parent->Data().name));
        row->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        if (checkMode_ && user.index)
            row->setCheckState(0, Qt::Unchecked);
        parent->insertChild(0, row);
        userRows_.insert({team, user.index}, row);
    }
    resizeColumnToContents(0);
}

TreeItemData DepartmentTree::MakeUserData(const user_info& user, const QString& departmentName) const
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

DepartmentTreeItem* DepartmentTree::FindTeamItem(quint64 team) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        const TreeItemData* data = DepartmentTreeItem::DataOf(row);
        if (data && data->team == team && !data->inFavorites)
            return static_cast<DepartmentTreeItem*>(row);
    }
    return nullptr;
}

DepartmentTreeItem* DepartmentTree::FindDepartmentItem(quint64 team, quint64 department) const
{
    return departmentRows_.value({team, department});
}

DepartmentTreeItem* DepartmentTree::FindUserItem(quint64 team, quint64 user) const
{
    return userRows_.value({team, user});
}

QTreeWidgetItem* DepartmentTree::GetTopItem(QTreeWidgetItem* row)
{
    for (; row; row = row->parent()) {
        if (DepartmentTreeItem::TypeOf(row) == TreeItemData::TeamRow)
            return row;
    }
    return nullptr;
}

void DepartmentTree::CollectUserItems(QTreeWidgetItem* row, QVector<QTreeWidgetItem*>& items)
{
    const int type = DepartmentTreeItem::TypeOf(row);
    if (type != TreeItemData::TeamRow && type != TreeItemData::DepartmentRow)
        return;
    for (int i = 0; i < row->childCount(); ++i) {
        QTreeWidgetItem* child = row->child(i);
        if (DepartmentTreeItem::TypeOf(child) == TreeItemData::UserRow) {
            if (!items.contains(child))
                items << child;
        } else {
            CollectUserItems(child, items);
        }
    }
}

void DepartmentTree::CollectUserIndexes(QTreeWidgetItem* row, QVector<quint64>& users)
{
    QVector<QTreeWidgetItem*> items;
    CollectUserItems(row, items);
    for (QTreeWidgetItem* item : qAsConst(items)) {
        const quint64 user = DepartmentTreeItem::DataOf(item)->index;
        if (!users.contains(user))
            users << user;
    }
}

QList<QTreeWidgetItem*> DepartmentTree::DraggedOrSelectedItems() const
{
    if (!dragging_)
        return selectedItems();
    QList<QTreeWidgetItem*> rows;
    for (const TreeItemKey& key : draggedKeys_) {
        if (QTreeWidgetItem* row = FindItemByKey(key))
            rows << row;
    }
    return rows;
}

bool DepartmentTree::GetSelectedItemTeam(quint64& team) const
{
    const QList<QTreeWidgetItem*> rows = DraggedOrSelectedItems();
    if (rows.isEmpty())
        return false;
    team = DepartmentTreeItem::DataOf(rows.first())->team;
    return true;
}

void DepartmentTree::GetSelectedUsers(QVector<quint64>& users) const
{
    const QList<QTreeWidgetItem*> rows = DraggedOrSelectedItems();
    for (QTreeWidgetItem* row : rows) {
        const TreeItemData* data = DepartmentTreeItem::DataOf(row);
        if (data->type != TreeItemData::UserRow)
            CollectUserIndexes(row, users);
        else if (!users.contains(data->index))
            users << data->index;
    }
}

QStringList DepartmentTree::GetDepartmentNames(quint64 team, quint64 department) const
{
    QStringList names;
    for (QTreeWidgetItem* row = FindDepartmentItem(team, department);
         row && DepartmentTreeItem::TypeOf(row) == TreeItemData::DepartmentRow; row = row->parent())
        names.prepend(DepartmentTreeItem::DataOf(row)->name);
    return names;
}

QString DepartmentTree::GetDepartmentPath(quint64 team, quint64 department, const QString& separator) const
{
    return GetDepartmentNames(team, department).join(separator);
}

QString DepartmentTree::GetItemPath(QTreeWidgetItem* row, const QString& separator, bool includeTop,
                                    bool endWithSeparator)
{
    QString path;
    for (; row; row = row->parent()) {
        const TreeItemData* data = DepartmentTreeItem::DataOf(row);
        if (!data || (!includeTop && data->type == TreeItemData::TeamRow))
            break;
        if (data->type == TreeItemData::UserRow)
            continue;
        if (!path.isEmpty() || endWithSeparator)
            path = data->name + separator + path;
        else
            path = data->name;
    }
    return path;
}

QStringList DepartmentTree::GetGroupPathNames(QTreeWidgetItem* row, bool includeTop)
{
    QStringList names;
    for (; row; row = row->parent()) {
        const TreeItemData* data = DepartmentTreeItem::DataOf(row);
        if (!data || (!includeTop && data->type == TreeItemData::TeamRow))
            break;
        names.prepend(data->name);
    }
    return names;
}

void DepartmentTree::EnableDragDrop()
{
    setAcceptDrops(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

TreeItemKey DepartmentTree::MakeItemKey(QTreeWidgetItem* row) const
{
    TreeItemKey key;
    const TreeItemData* data = DepartmentTreeItem::DataOf(row);
    if (!data)
        return key;
    key.type = data->type;
    key.team = data->team;
    key.index = data->index;
    if (data->inFavorites)
        key.favoritesPath = GetGroupPathNames(row, false);
    return key;
}

QTreeWidgetItem* DepartmentTree::FindItemByKey(const TreeItemKey& key) const
{
    if (!key.favoritesPath.isEmpty()) {
        QStringList groups = key.favoritesPath;
        if (key.type == TreeItemData::UserRow) {
            groups.removeLast();
            return FindFavoritesItem(groups, key.team, key.index);
        }
        return FindFavoritesItem(groups, 0, 0);
    }
    switch (key.type) {
    case TreeItemData::TeamRow:
        return key.team ? FindTeamItem(key.team) : favoritesRoot_;
    case TreeItemData::DepartmentRow:
        return FindDepartmentItem(key.team, key.index);
    case TreeItemData::UserRow:
        return FindUserItem(key.team, key.index);
    default:
        return nullptr;
    }
}

void DepartmentTree::SaveExpandedItems()
{
    expandedKeys_.clear();
    QVector<QTreeWidgetItem*> stack;
    for (int i = topLevelItemCount() - 1; i >= 0; --i)
        stack << topLevelItem(i);
    while (!stack.isEmpty()) {
        QTreeWidgetItem* row = stack.takeLast();
        if (!row->isExpanded())
            continue;
        expandedKeys_ << MakeItemKey(row);
        for (int i = row->childCount() - 1; i >= 0; --i)
            stack << row->child(i);
    }
}

void DepartmentTree::SaveSelectedItems()
{
    selectedKeys_.clear();
    const QList<QTreeWidgetItem*> rows = selectedItems();
    for (QTreeWidgetItem* row : rows)
        selectedKeys_ << MakeItemKey(row);
}

void DepartmentTree::RestoreExpandedItems()
{
    for (const TreeItemKey& key : qAsConst(expandedKeys_)) {
        if (key.type == TreeItemData::UserRow)
            continue;
        if (QTreeWidgetItem* row = FindItemByKey(key))
            row->setExpanded(true);
    }
}

void DepartmentTree::RestoreSelectedItems()
{
    for (const TreeItemKey& key : qAsConst(selectedKeys_)) {
        if (QTreeWidgetItem* row = FindItemByKey(key))
            row->setSelected(true);
    }
}

void DepartmentTree::SaveDropExpansion()
{
    dropExpanded_.clear();
    QTreeWidgetItemIterator it(this);
    for (; *it; ++it) {
        if ((*it)->isExpanded())
            dropExpanded_ << *it;
    }
}

void DepartmentTree::RestoreDropExpansion()
{
    for (QTreeWidgetItem* row : qAsConst(dropExpanded_))
        row->setExpanded(true);
    dropExpanded_.clear();
}
