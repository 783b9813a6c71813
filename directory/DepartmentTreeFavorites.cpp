/*
 * Builds the favourites branch of the department tree, edits it, turns it back into records and
 * carries out drops onto it. Rows made here carry the inFavorites flag, which lookups, moves and
 * drop zones use to tell them from directory rows. SetFavorites takes in records, and
 * CollectLeafItemData produces records of the same form. Drops go through AddToFavorites, which
 * sorts the rows, checks the limits, settles the place and then uses the copy or move methods.
 * favoritesState_ decides whether the end of an edit is signalled.
 */
#include "DepartmentTree.h"

#include "FavoritesPath.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "common/widgets/MsgBox.h"

#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>

namespace {

const QString kStateTag = QStringLiteral("DepartmentTree::SetFavoritesState");
// Lies above the 1000 that AdjustedMoveIndex tests for, so a drop at the end is not shifted back.
// The insert code caps it at the child count.
const int kIndexAtEnd = 1001;

bool FavoritesEnabled()
{
    const EditionConfig* config = GetEditionConfig();
    return config && config->favoritesEnabled;
}

bool InFavorites(const QTreeWidgetItem* row)
{
    const TreeItemData* data = DepartmentTreeItem::DataOf(row);
    return data && data->inFavorites;
}

bool IsMemberRow(const QTreeWidgetItem* row)
{
    return DepartmentTreeItem::TypeOf(row) == TreeItemData::UserRow;
}

// Where members dropped at index of parent start: never after a group row.
int MemberInsertIndex(QTreeWidgetItem* parent, int index)
{
    // The cap turns the end marker into a real position before the walk back. With children
    // member, member, group, group, index 4 steps back to 2, while index 1 stays 1.
    int at = qMin(index, parent->childCount());
    while (at > 0 && !IsMemberRow(parent->child(at - 1)))
        --at;
    return at;
}

// A row moved inside its own parent to a later place lands one place earlier once it is taken out.
int AdjustedMoveIndex(QTreeWidgetItem* row, QTreeWidgetItem* target, int index)
{
    // With the row at 1 and a drop at 3, taking the row out moves the later ones up, so the place
    // meant becomes 2. A row from another parent leaves the target's indexes alone.
    if (row->parent() == target && index < 1000 && index >= target->indexOfChild(row))
        return index - 1;
    return index;
}

// The first direct child of the given type that matches.
template<class Match>
QTreeWidgetItem* FindChildRow(QTreeWidgetItem* parent, int type, Match match)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        const TreeItemData* data = DepartmentTreeItem::DataOf(child);
        if (data && data->type == type && match(*data))
            return child;
    }
    return nullptr;
}

QTreeWidgetItem* FindMemberRow(QTreeWidgetItem* parent, quint64 team, quint64 user)
{
    return FindChildRow(parent, TreeItemData::UserRow,
                        [=](const TreeItemData& data) { return data.team == team && data.index == user; });
}

} // namespace

// Editing can start only from idle or from editing itself, and a load cannot start while an edit
// is open. A refused change returns false and leaves the state as it was.
bool DepartmentTree::SetFavoritesState(int state, const QString& caller)
{
    const ushort* name = caller.utf16();
    if (state == FavoritesEditing && favoritesState_ == FavoritesNone) {
        WriteLog(2, kStateTag, "action skip!! favorites status is none. func[%ls]", name);
        return false;
    }
    if (state == FavoritesEditing && favoritesState_ == FavoritesLoading) {
        WriteLog(2, kStateTag, "action skip!! favorites status is loading. func[%ls]", name);
        return false;
    }
    if (state == FavoritesLoading && favoritesState_ == FavoritesEditing) {
        WriteLog(2, kStateTag, "load skip!! favorites status is editing. func[%ls]", name);
        return false;
    }
    static const char* const formats[] = {
        "favorites status changed to none. func[%ls]",
        "favorites status changed to idle. func[%ls]",
        "favorites status changed to loading. func[%ls]",
        "favorites status changed to editing. func[%ls]",
    };
    // The state is used as an index into formats, so this test has to come first, and the strings
    // must keep the order of the state values.
    if (state < FavoritesNone || state > FavoritesEditing)
        return false;
    favoritesState_ = state;
    WriteLog(2, kStateTag, formats[state], name);
    return true;
}

void DepartmentTree::EmitEditEnded(bool success)
{
    // The add methods serve SetFavorites as well as user edits; outside the editing state they run
    // without a signal.
    if (favoritesState_ == FavoritesEditing)
        emit sig_FavoritesEditEnded(success);
}

void DepartmentTree::ShowLimitMessage(const QString& text)
{
    MsgBox::Information(this, tr("error"), text, QMessageBox::Ok, QMessageBox::NoButton);
}

void DepartmentTree::EnsureFavoritesRoot()
{
    if (!FavoritesEnabled())
        return;
    if (!favoritesRoot_) {
        TreeItemData data;
        data.type = TreeItemData::TeamRow;
        data.name = tr("Favorites");
        data.inFavorites = true;
        favoritesRoot_ = new DepartmentTreeItem(data);
        favoritesRoot_->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    const int at = indexOfTopLevelItem(favoritesRoot_);
    if (at == 0)
        return;
    // An item already in the tree has to be taken out before it can be inserted again. At -1 the
    // root is not in the tree and there is nothing to take.
    if (at > 0)
        takeTopLevelItem(at);
    insertTopLevelItem(0, favoritesRoot_);
}

void DepartmentTree::SetFavorites(const QVector<TreeItemData>& records)
{
    if (!FavoritesEnabled())
        return;
    // A rebuild would delete rows in the middle of a drag, so the records are put aside. A second
    // call during the drag replaces the first set.
    if (dragging_) {
        pendingFavorites_ = records;
        hasPendingFavorites_ = true;
        return;
    }
    if (rebuildGuard_.IsSet())
        return;
    BeginRebuild();
    // Deleting the root frees all rows below it, so pointers to rows of the branch must not be
    // kept across this call.
    if (favoritesRoot_) {
        TakeFavoritesRoot();
        delete favoritesRoot_;
        favoritesRoot_ = nullptr;
    }
    EnsureFavoritesRoot();
    for (const TreeItemData& record : records) {
        QTreeWidgetItem* group = favoritesRoot_;
        const QStringList names = SplitFavoritesPath(record.favoritesPath);
        // Groups are created at first mention and found again later: records with the groups A, B
        // and A, C share one A row.
        for (const QString& name : names) {
            group = AddFavoritesGroup(name, group, -1);
            if (!group)
                break;
        }
        // A zero team or index marks an empty group, as CollectLeafItemData writes it: its path is
        // built and no member is added.
        if (group && record.team && record.index)
            AddFavoritesUser(record.team, record.index, group, -1);
    }
    EndRebuild();
}

// Walks depth first and appends a record for each member and each empty group. A group with
// children gets none of its own, since the paths below it imply it, and an empty root yields
// nothing.
void DepartmentTree::CollectLeafItemData(QTreeWidgetItem* row, QVector<TreeItemData>& out) const
{
    const TreeItemData* data = DepartmentTreeItem::DataOf(row);
    if (!data)
        return;
    if (row->childCount() == 0 && data->type != TreeItemData::TeamRow) {
        // A copy, so the path and the zeroed numbers set below do not reach the row itself.
        TreeItemData record = *data;
        // The group names down to the row's group (the row itself too when it is an empty group).
        QStringList groups = GetGroupPathNames(row, false);
        // The names end with the row's own: for a member in B under A the last three are A, B and
        // the member, and the path must stop at B.
        if (data->type == TreeItemData::UserRow)
            groups.removeLast();
        record.favoritesPath = MakeFavoritesPath(groups);
        if (data->type == TreeItemData::DepartmentRow) {
            record.team = 0;
            record.index = 0;
        }
        out << record;
    }
    for (int i = 0; i < row->childCount(); ++i)
        CollectLeafItemData(row->child(i), out);
}

// Returns the group of that name under parent or makes it, so a repeated short name gives one row.
// A null parent means the favourites root; null comes back when there is no root either.
QTreeWidgetItem* DepartmentTree::AddFavoritesGroup(const QString& name, QTreeWidgetItem* parent, int index)
{
    if (!parent)
        parent = favoritesRoot_;
    if (!parent) {
        EmitEditEnded(false);
        return nullptr;
    }
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]"));
    QString clean = name.trimmed();
    clean.replace(lineBreaks, QStringLiteral(" "));
    if (clean.size() > MaxGroupNameLength) {
        const QString cut = clean.left(CutGroupNameLength);
        clean = cut;
        bool clashed = false;
        // If the cut text is taken, cut (1), cut (2) and so on are tried until one is free. If it
        // was free at once, three dots mark the shortening instead.
        for (int n = 1; FindFavoritesGroup(clean, parent); ++n) {
            clean = QStringLiteral("%0 (%1)").arg(cut).arg(n);
            clashed = true;
        }
        if (!clashed)
            clean = cut + QStringLiteral("...");
    }
    if (QTreeWidgetItem* existing = FindFavoritesGroup(clean, parent))
        return existing;

    TreeItemData data;
    data.type = TreeItemData::DepartmentRow;
    data.name = clean;
    data.inFavorites = true;
    auto* group = new DepartmentTreeItem(data);
    group->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    if (checkMode_)
        group->setCheckState(0, Qt::Unchecked);
    if (index >= 0 && index < parent->childCount())
        parent->insertChild(index, group);
    else
        parent->addChild(group);
    EmitEditEnded(true);
    return group;
}

// The user must be known to the pool, have the status approval and not be the session's own user,
// or null is returned. A member already directly under parent gives back the existing row; the
// same member may still sit in other groups.
QTreeWidgetItem* DepartmentTree::AddFavoritesUser(quint64 team, quint64 user, QTreeWidgetItem* parent, int index)
{
    if (!parent)
        parent = favoritesRoot_;
    TeamPool* pool = TeamPool::GetInstance();
    const user_info* member = pool->FindUser(team, user);
    if (!parent || user == SessionStore::GetInstance()->GetMyUserIndex() || !member || !member->index ||
        member->status != QLatin1String("approval")) {
        EmitEditEnded(false);
        return nullptr;
    }
    if (QTreeWidgetItem* existing = FindFavoritesUser(team, user, parent))
        return existing;

    // A department number the pool cannot resolve leaves the name empty. The team row's name is
    // used just for members with no department number.
    QString departmentName;
    if (member->department.index) {
        if (const user_team_info* department = pool->FindDepartment(team, member->department.index))
            departmentName = department->name;
    } else if (const DepartmentTreeItem* teamRow = FindTeamItem(team)) {
        departmentName = teamRow->Data().name;
    }
    TreeItemData data = TeamRowsBuild::MakeUserData(*member, departmentName);
    data.inFavorites = true;
    auto* row = new DepartmentTreeItem(data);
    row->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    if (checkMode_)
        row->setCheckState(0, Qt::Unchecked);
    // -1 asks for the place after the leading member rows; a larger index than the child count is
    // capped.
    if (index == -1)
        index = GetUserInsertIndex(parent);
    parent->insertChild(qMin(index, parent->childCount()), row);
    EmitEditEnded(true);
    return row;
}

QTreeWidgetItem* DepartmentTree::FindFavoritesGroup(const QString& name, QTreeWidgetItem* parent) const
{
    if (!parent)
        parent = favoritesRoot_;
    // This also covers a missing root: InFavorites is false for null, so the child search gets a
    // real parent.
    if (!InFavorites(parent))
        return nullptr;
    return FindChildRow(parent, TreeItemData::DepartmentRow,
                        [&name](const TreeItemData& data) { return data.name == name; });
}

QTreeWidgetItem* DepartmentTree::FindFavoritesUser(quint64 team, quint64 user, QTreeWidgetItem* parent) const
{
    if (!parent)
        parent = favoritesRoot_;
    // The pool has to know the user as well, so a row whose user it no longer knows is not found
    // here. FindFavoritesItem looks for the row without asking the pool.
    const user_info* member = TeamPool::GetInstance()->FindUser(team, user);
    if (!InFavorites(parent) || !member || !member->index)
        return nullptr;
    return FindMemberRow(parent, team, user);
}

QTreeWidgetItem* DepartmentTree::FindFavoritesItem(const QStringList& names, quint64 team, quint64 index) const
{
    QTreeWidgetItem* row = favoritesRoot_;
    for (const QString& name : names) {
        if (!row)
            return nullptr;
        row = FindFavoritesGroup(name, row);
    }
    // Without names this is the root, and without a team or index the group that was reached is
    // the result.
    if (!row || !team || !index)
        return row;
    return FindMemberRow(row, team, index);
}

bool DepartmentTree::RemoveFavoritesItem(QTreeWidgetItem* row)
{
    QTreeWidgetItem* parent = row ? row->parent() : nullptr;
    if (!parent) {
        EmitEditEnded(false);
        return false;
    }
    // dropExpanded_ holds bare row pointers. Those to this row or to rows below it must go before
    // the delete frees the subtree, because the ancestor walk reads their parent links.
    dropExpanded_.erase(
        std::remove_if(dropExpanded_.begin(), dropExpanded_.end(),
                       [row](QTreeWidgetItem* kept) { return DepartmentTreeItem::IsAncestorOrSelf(row, kept); }),
        dropExpanded_.end());
    parent->removeChild(row);
    delete row;
    EmitEditEnded(true);
    return true;
}

bool DepartmentTree::RenameFavoritesItem(QTreeWidgetItem* row, const QString& name)
{
    TreeItemData* data = DepartmentTreeItem::DataOf(row);
    if (!data || name.isEmpty()) {
        EmitEditEnded(false);
        return false;
    }
    data->name = name;
    // setText ends in DepartmentTreeItem::setData, which tells the view; writing the data alone
    // would not repaint the row.
    row->setText(0, name);
    EmitEditEnded(true);
    return true;
}

int DepartmentTree::GetGroupDepth(QTreeWidgetItem* row)
{
    if (DepartmentTreeItem::TypeOf(row) != TreeItemData::DepartmentRow)
        return 0;
    // A group with members only gives 1, and a group that holds a group that holds another gives
    // 3.
    int deepest = 0;
    for (int i = 0; i < row->childCount(); ++i)
        deepest = qMax(deepest, GetGroupDepth(row->child(i)));
    return 1 + deepest;
}

int DepartmentTree::GetUserInsertIndex(QTreeWidgetItem* row)
{
    if (!row || IsMemberRow(row))
        return 0;
    int at = 0;
    while (at < row->childCount() && IsMemberRow(row->child(at)))
        ++at;
    return at;
}

bool DepartmentTree::CopyToFavorites(QTreeWidgetItem* row, QTreeWidgetItem* parent, int index)
{
    if (!parent)
        parent = favoritesRoot_;
    const TreeItemData* data = DepartmentTreeItem::DataOf(row);
    if (!parent || !data)
        return false;
    // A member goes after the leading members of the parent whatever index was asked for, which
    // keeps it ahead of the groups.
    if (data->type == TreeItemData::UserRow) {
        AddFavoritesUser(data->team, data->index, parent, -1);
        return true;
    }
    QTreeWidgetItem* group = AddFavoritesGroup(data->name, parent, index);
    if (!group)
        return true;
    // 1000 serves as "at the end", so new subgroups keep their source order.
    for (int i = 0; i < row->childCount(); ++i)
        CopyToFavorites(row->child(i), group, 1000);
    return true;
}

// Moves the row object itself, so its subtree comes along. A target inside the row's own subtree
// is refused, as the branch would otherwise hang from itself.
bool DepartmentTree::MoveFavoritesItem(QTreeWidgetItem* row, QTreeWidgetItem* newParent, int index)
{
    if (!newParent)
        newParent = favoritesRoot_;
    QTreeWidgetItem* oldParent = row ? row->parent() : nullptr;
    // Only rows of the branch move; a directory row never leaves its team.
    if (!newParent || !oldParent || row == newParent || !InFavorites(row) ||
        DepartmentTreeItem::IsAncestorOrSelf(row, newParent)) {
        EmitEditEnded(false);
        return false;
    }
    TreeItemData* data = DepartmentTreeItem::DataOf(row);
    QString name = data->name;
    // Clashes are looked for only when the parent changes; inside the same parent the row would
    // find itself.
    if (newParent != oldParent) {
        if (data->type == TreeItemData::DepartmentRow) {
            // A group A moved beside another A becomes A (1), or A (2) if that is taken too. The
            // number is added to the old name each time, so suffixes do not pile up.
            for (int n = 1; FindFavoritesGroup(name, newParent); ++n)
                name = QStringLiteral("%0 (%1)").arg(data->name).arg(n);
        } else if (FindFavoritesUser(data->team, data->index, newParent)) {
            // The target already has this member, so the moved row is dropped and the two become
            // one. row is deleted here, and false keeps AddToFavorites from advancing its index.
            RemoveFavoritesItem(row);
            return false;
        }
    }
    // The row must be out before it goes in: insertChild does not take an item that still has a
    // parent, and the index counts the children without it.
    oldParent->removeChild(row);
    newParent->insertChild(qMin(index, newParent->childCount()), row);
    if (name != data->name) {
        data->name = name;
        row->setText(0, name);
    }
    EmitEditEnded(true);
    return true;
}

void DepartmentTree::ClassifyItems(const QList<QTreeWidgetItem*>& rows, QList<QTreeWidgetItem*>& containers,
                                   QList<QTreeWidgetItem*>& members) const
{
    // Collected in a pass of its own, since a row may be listed before the container above it. If
    // a department and one of its members are both chosen, the department alone is kept and brings
    // the member along.
    QSet<QTreeWidgetItem*> listedContainers;
    for (QTreeWidgetItem* row : rows) {
        if (!IsMemberRow(row))
            listedContainers.insert(row);
    }
    const auto belowListed = [&listedContainers](QTreeWidgetItem* row) {
        for (QTreeWidgetItem* up = row->parent(); up; up = up->parent()) {
            if (listedContainers.contains(up))
                return true;
        }
        return false;
    };
    for (QTreeWidgetItem* row : rows) {
        const int type = DepartmentTreeItem::TypeOf(row);
        if (belowListed(row))
            continue;
        if (type == TreeItemData::TeamRow || type == TreeItemData::DepartmentRow)
            containers << row;
        else if (type == TreeItemData::UserRow)
            members << row;
    }
}

// position must be in viewport coordinates, like the rectangle from visualItemRect.
DropZone DepartmentTree::GetDropZone(const DepartmentTree* tree, bool hasMembers, bool hasContainers,
                                     QTreeWidgetItem* row, const QPoint& position)
{
    if (!tree || !InFavorites(row))
        return DropZone::None;
    return FavoritesDropZone(DepartmentTreeItem::TypeOf(row), row->isExpanded(), hasMembers, hasContainers,
                             tree->visualItemRect(row), position);
}

bool DepartmentTree::AddToFavorites(const QList<QTreeWidgetItem*>& rows, QTreeWidgetItem* target, bool moving,
                                    const QPoint& position)
{
    if (!target)
        target = favoritesRoot_;
    if (!target)
        return false;
    QList<QTreeWidgetItem*> containers;
    QList<QTreeWidgetItem*> members;
    ClassifyItems(rows, containers, members);

    // A move adds no entries, so the limit is tested for copies alone. Empty groups of the branch
    // count as entries too.
    if (!moving) {
        int count = members.size();
        for (QTreeWidgetItem* container : qAsConst(containers)) {
            QVector<QTreeWidgetItem*> below;
            CollectUserItems(container, below);
            count += below.size();
        }
        QVector<TreeItemData> leaves;
        CollectLeafItemData(favoritesRoot_, leaves);
        if (count + leaves.size() > MaxFavoritesEntries) {
            ShowLimitMessage(tr("User Bookmarks can add up to %0 items.").arg(MaxFavoritesEntries));
            EmitEditEnded(false);
            return false;
        }
    }
    int depth = 0;
    for (QTreeWidgetItem* container : qAsConst(containers))
        depth = qMax(depth, GetGroupDepth(container));
    // A target path of two names and a container with one level of subgroups make 2 + 2 = 4. Both
    // limits are tested before the first change, so a refusal leaves the branch as it was.
    if (GetGroupPathNames(target, false).size() + depth > MaxFavoritesDepth) {
        ShowLimitMessage(tr("Group can not be created because the maximum length is exceeded."));
        EmitEditEnded(false);
        return false;
    }

    // The directory's "add" action aims at the root's centre, which always lies inside the root.
    const DropZone zone = position.isNull() && target == favoritesRoot_
                              ? DropZone::Into
                              : GetDropZone(this, !members.isEmpty(), !containers.isEmpty(), target, position);
    int index = kIndexAtEnd;
    switch (zone) {
    case DropZone::None:
        return false;
    case DropZone::Into:
        break;
    case DropZone::Above:
    case DropZone::Below: {
        QTreeWidgetItem* parent = target->parent();
        if (!parent)
            return false;
        // For a target at place 2, Above gives 2 and Below gives 3, counted in the target's
        // parent, which becomes the new target.
        index = parent->indexOfChild(target) + (zone == DropZone::Below ? 1 : 0);
        target = parent;
        break;
    }
    }

    if (moving) {
        for (QTreeWidgetItem* container : qAsConst(containers)) {
            // Adjusted anew for each row, since every move changes the places. The index advances
            // past a row that landed, so several rows keep their order.
            index = AdjustedMoveIndex(container, target, index);
            if (MoveFavoritesItem(container, target, index))
                ++index;
        }
        // Worked out after the containers are in, because they shift the places, and stepped back
        // so that members do not land behind a group.
        int at = MemberInsertIndex(target, index);
        for (QTreeWidgetItem* member : qAsConst(members)) {
            at = AdjustedMoveIndex(member, target, at);
            if (MoveFavoritesItem(member, target, at))
                ++at;
        }
    } else {
        for (QTreeWidgetItem* container : qAsConst(containers)) {
            if (CopyToFavorites(container, target, index))
                ++index;
        }
        int at = MemberInsertIndex(target, index);
        for (QTreeWidgetItem* member : qAsConst(members)) {
            const TreeItemData* data = DepartmentTreeItem::DataOf(member);
            // AddFavoritesUser would return the existing row, and the position would advance
            // although nothing was inserted.
            if (FindFavoritesUser(data->team, data->index, target))
                continue;
            if (AddFavoritesUser(data->team, data->index, target, at))
                ++at;
        }
    }
    target->setExpanded(true);
    return true;
}
