#include "DepartmentTree.h"

#include "common/session/TeamPool.h"

#include <QTimer>

#include <utility>

void DepartmentTree::SetTeams(const QVector<team_info>& teams)
{
    if (dragging_) {
        pendingTeams_ = teams;
        hasPendingTeams_ = true;
        return;
    }
    if (rebuildGuard_.IsSet())
        return;
    const quint64 revision = TeamPool::GetInstance()->GetRevision();
    if (build_ ? build_->IsFrom(teams, revision, checkMode_) : IsBuiltFrom(teams, revision))
        return;
    const TeamRowsBuild::Deadline deadline(rebuildSliceMs);
    AbandonBuild();
    build_ = std::make_unique<TeamRowsBuild>(teams, checkMode_);
    // A small organisation is built and shown before this returns.
    if (build_->Step(deadline) && !deadline.Passed())
        SwapInRows();
    sliceTimer_->start();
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

// A build from older data is thrown away; its rows are deleted over the next passes.
void DepartmentTree::AbandonBuild()
{
    if (!build_)
        return;
    for (DepartmentTreeItem* row : build_->TakeRows().teams)
        retiredRows_ << row;
    build_.reset();
    sliceTimer_->start();
}

// A build that takes more than one pass is swapped in by a pass of its own: at that size the swap
// alone takes most of a pass.
void DepartmentTree::OnSliceTimer()
{
    const TeamRowsBuild::Deadline deadline(rebuildSliceMs);
    if (!hiddenTeamRows_.isEmpty()) {
        TakeHiddenTeamRows();
    } else if (build_) {
        if (build_->IsDone())
            SwapInRows();
        else
            build_->Step(deadline);
    } else if (!retiredLookups_.isEmpty()) {
        if (FreeSomeLookups(retiredLookups_.last(), deadline))
            retiredLookups_.removeLast();
    } else if (TeamRowsBuild::DeleteRows(retiredRows_, deadline)) {
        return;
    }
    sliceTimer_->start();
}

// Taking a row out of the view walks every row below it, as putting one in does: the rows a swap
// replaced are hidden in its pass and taken out in the next.
void DepartmentTree::TakeHiddenTeamRows()
{
    for (QTreeWidgetItem* row : qAsConst(hiddenTeamRows_)) {
        const int at = indexOfTopLevelItem(row);
        if (at >= 0)
            retiredRows_ << takeTopLevelItem(at);
    }
    hiddenTeamRows_.clear();
}

bool DepartmentTree::FreeSomeLookups(RetiredLookups& lookups, const TeamRowsBuild::Deadline& deadline)
{
    lookups.searchIndex.Clear();
    for (QHash<RowKey, DepartmentTreeItem*>* rows : {&lookups.userRows, &lookups.departmentRows}) {
        for (auto it = rows->begin(); it != rows->end();) {
            it = rows->erase(it);
            if (deadline.Passed())
                return false;
        }
    }
    return true;
}

// One pass: the new team rows come in whole where the old ones stood, with what the member had
// expanded, selected and checked carried over, while the view does not paint. The old rows go out
// too, or, when putting the new ones in took long, are hidden until the next pass.
void DepartmentTree::SwapInRows()
{
    // Taking the old rows out costs about what putting the new ones in does.
    const TeamRowsBuild::Deadline takeNow(rebuildSliceMs / 2);
    const std::unique_ptr<TeamRowsBuild> build = std::move(build_);
    const TeamRowsBuild::Rows rows = build->TakeRows();
    TakeHiddenTeamRows(); // a swap straight after another
    BeginRebuild();
    if (checkMode_)
        CarryCheckMarks(rows);
    clearSelection(); // of the old rows; the new ones get it back below
    int at = topLevelItemCount();
    for (DepartmentTreeItem* row : qAsConst(teamItems_)) {
        const int index = indexOfTopLevelItem(row);
        if (index >= 0) {
            at = qMin(at, index);
            hiddenTeamRows_ << row;
        }
    }
    // The old look-ups hold a node per row: freeing them waits for a later pass.
    retiredLookups_.append({std::exchange(departmentRows_, rows.departmentRows),
                            std::exchange(userRows_, rows.userRows),
                            std::exchange(searchIndex_, DirectorySearchIndex())});
    teamItems_ = rows.teamItems;
    for (DepartmentTreeItem* row : rows.teams)
        insertTopLevelItem(at++, row);
    if (takeNow.Passed()) {
        for (QTreeWidgetItem* row : qAsConst(hiddenTeamRows_))
            row->setHidden(true);
    } else {
        TakeHiddenTeamRows();
    }
    EndRebuild();
    // Measuring the rows takes a while at this size: the next pass does it.
    QTimer::singleShot(0, this, [this] { resizeColumnToContents(0); });
    builtTeams_.clear();
    for (const team_info& team : build->Teams())
        builtTeams_.append({team.index, team.name});
    builtRevision_ = build->Revision();
    built_ = true;
    // The pool changed while the rows were built: build them once more from what it holds now.
    if (TeamPool::GetInstance()->GetRevision() != builtRevision_)
        SetTeams(build->Teams());
}

namespace {

// A row with children is checked when all of them are, unchecked when none is, else partly; a team
// row that nothing below is checked in keeps no mark at all, as when it is built.
Qt::CheckState DeriveCheckState(QTreeWidgetItem* row)
{
    if (row->childCount() == 0)
        return row->checkState(0);
    Qt::CheckState state = DeriveCheckState(row->child(0));
    for (int i = 1; i < row->childCount(); ++i) {
        if (DeriveCheckState(row->child(i)) != state)
            state = Qt::PartiallyChecked;
    }
    if (state != Qt::Unchecked || DepartmentTreeItem::TypeOf(row) != TreeItemData::TeamRow)
        row->setCheckState(0, state);
    return state;
}

} // namespace

// The marks of members and of empty departments are carried over and the rest follows from them.
// The new rows are not in the view yet, so setting their marks signals nothing.
void DepartmentTree::CarryCheckMarks(const TeamRowsBuild::Rows& rows) const
{
    const auto carry = [](const QHash<RowKey, DepartmentTreeItem*>& from,
                          const QHash<RowKey, DepartmentTreeItem*>& to) {
        for (auto it = from.cbegin(); it != from.cend(); ++it) {
            DepartmentTreeItem* row = to.value(it.key());
            if (row && row->childCount() == 0 && it.value()->checkState(0) != Qt::Unchecked)
                row->setCheckState(0, it.value()->checkState(0));
        }
    };
    carry(departmentRows_, rows.departmentRows);
    carry(userRows_, rows.userRows);
    for (DepartmentTreeItem* row : rows.teams)
        DeriveCheckState(row);
}
