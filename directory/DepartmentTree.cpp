#include "DepartmentTree.h"

#include "DepartmentTreeItemDelegate.h"
#include "api/Norvaneapi.h"
#include "common/session/SessionStore.h"
#include "common/widgets/StyleSheets.h"

#include <QScrollBar>
#include <QTimer>

int DepartmentTree::presenceDelayMs = 300;
int DepartmentTree::toolTipDelayMs = 500;
int DepartmentTree::hoverExpandDelayMs = 1000;
int DepartmentTree::autoScrollIntervalMs = 100;
int DepartmentTree::rebuildSliceMs = 6;

DepartmentTree::DepartmentTree(QWidget* parent)
    : QTreeWidget(parent)
    , delegate_(new DepartmentTreeItemDelegate(this))
    , api_(new Norvaneapi)
    , profileTimer_(new QTimer(this))
    , sliceTimer_(new QTimer(this))
{
    setItemDelegate(delegate_);
    profileTimer_->setSingleShot(true);
    profileTimer_->setInterval(presenceDelayMs);
    connect(profileTimer_, &QTimer::timeout, this, &DepartmentTree::OnUserProfileUpdate_Timer);
    sliceTimer_->setSingleShot(true);
    sliceTimer_->setInterval(0);
    connect(sliceTimer_, &QTimer::timeout, this, &DepartmentTree::OnSliceTimer);
    connect(this, &QTreeWidget::itemExpanded, this, &DepartmentTree::OnItemExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &DepartmentTree::OnItemCollapsed);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &DepartmentTree::OnItemSelectionChanged);
    connect(this, &QTreeWidget::itemChanged, this, &DepartmentTree::OnItemChanged);
    connect(SessionStore::GetInstance(), &SessionStore::sig_ProfileChanged, this, &DepartmentTree::OnProfileChanged);
    setMouseTracking(true);
    ApplyScrollBarStyle(this);
}

DepartmentTree::~DepartmentTree()
{
    qDeleteAll(retiredRows_);
}

void DepartmentTree::SetCheckMode(bool on)
{
    if (on != checkMode_) {
        built_ = false; // the rows differ in this mode
        AbandonBuild();
    }
    checkMode_ = on;
}

void DepartmentTree::ClearTree()
{
    if (dragging_) {
        pendingTeams_.clear();
        hasPendingTeams_ = true;
        return;
    }
    AbandonBuild();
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
    hiddenTeamRows_.clear(); // deleted with the rest
    teamItems_.clear();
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

DepartmentTreeItem* DepartmentTree::FindTeamItem(quint64 team) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        const TreeItemData* data = DepartmentTreeItem::DataOf(row);
        if (data && data->team == team && !data->inFavorites && !row->isHidden())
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
    for (int i = topLevelItemCount() - 1; i >= 0; --i) {
        if (!topLevelItem(i)->isHidden())
            stack << topLevelItem(i);
    }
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
    currentKey_ = MakeItemKey(currentItem());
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
    // First the current row, kept when it was selected, else none: a selection outside the current
    // row's team would be undone.
    QTreeWidgetItem* current = selectedKeys_.contains(currentKey_) ? FindItemByKey(currentKey_) : nullptr;
    selectionModel()->setCurrentIndex(current ? indexFromItem(current) : QModelIndex(), QItemSelectionModel::NoUpdate);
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
