#pragma once

#include "DepartmentTreeItem.h"
#include "DirectorySearchIndex.h"
#include "FavoritesDropZone.h"
#include "TeamRowsBuild.h"
#include "TreeItemData.h"
#include "api/ItemRecords.h"
#include "common/widgets/WaitCursor.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <QUrl>
#include <QVector>

#include <memory>

class DepartmentTreeItemDelegate;
class Norvaneapi;
class QTimer;
struct get_user_pcstatus_team_Ret;

// The member's organisation: one row per team with its departments and approved members below it,
// and, in editions with favourites, the member's own "Favorites" branch as the first row. Built from
// the team pool, which it only writes presence into. GUI thread only.
class DepartmentTree : public QTreeWidget
{
    Q_OBJECT

public:
    enum FavoritesState
    {
        FavoritesNone = 0,
        FavoritesIdle = 1,
        FavoritesLoading = 2,
        FavoritesEditing = 3,
    };

    static constexpr int MaxFavoritesEntries = 1000;
    static constexpr int MaxFavoritesDepth = 100;
    static constexpr int MaxGroupNameLength = 50;
    static constexpr int CutGroupNameLength = 45;
    static constexpr int ProfileThumbSize = 150;
    // Delays of the presence queue, the tooltip, the hover expansion and the auto-scroll of a drag.
    static int presenceDelayMs;
    static int toolTipDelayMs;
    static int hoverExpandDelayMs;
    static int autoScrollIntervalMs;
    // GUI-thread time one event-loop pass may spend building or deleting rows.
    static int rebuildSliceMs;

    explicit DepartmentTree(QWidget* parent = nullptr);
    ~DepartmentTree() override;

    // Rebuilds the team branches, keeping expansion, selection, check marks and scroll position.
    // The new rows are built apart over as many event-loop passes as they need and replace the shown
    // ones in one pass; a small organisation is done before the call returns.
    // Deferred while a drag runs; skipped when the rows are built, or being built, from the same
    // teams and the team pool has not changed since; a build from older data is started again.
    void SetTeams(const QVector<team_info>& teams);
    void ClearTree();
    void SetCheckMode(bool on);
    bool IsCheckMode() const { return checkMode_; }
    // Set by the owners while their searches walk the tree: expansions queue presence instead of asking.
    void SetSearchInProgress(bool on) { searchInProgress_ = on; }
    bool IsSearchInProgress() const { return searchInProgress_; }
    // Until the rows a rebuild replaced are out of the view.
    bool IsRebuilding() const { return rebuildGuard_.IsSet() || build_ || !hiddenTeamRows_.isEmpty(); }
    // The rows a rebuild replaced are deleted over the passes after it.
    bool IsDeletingRows() const { return !retiredRows_.isEmpty() || !retiredLookups_.isEmpty(); }
    // What the directory's searches read; emptied whenever the rows or their records change.
    DirectorySearchIndex& SearchIndex() { return searchIndex_; }

    DepartmentTreeItem* FindTeamItem(quint64 team) const;
    DepartmentTreeItem* FindDepartmentItem(quint64 team, quint64 department) const;
    DepartmentTreeItem* FindUserItem(quint64 team, quint64 user) const;
    // The row itself or its nearest ancestor of type 1.
    static QTreeWidgetItem* GetTopItem(QTreeWidgetItem* row);
    // Every member row below a team or department row that items does not hold yet.
    static void CollectUserItems(QTreeWidgetItem* row, QVector<QTreeWidgetItem*>& items);
    static void CollectUserIndexes(QTreeWidgetItem* row, QVector<quint64>& users);
    // The dragged rows while a drag runs, else the selected rows.
    bool GetSelectedItemTeam(quint64& team) const;
    void GetSelectedUsers(QVector<quint64>& users) const;
    // The department's name after its ancestors' names, top-down; empty when it has no row.
    QStringList GetDepartmentNames(quint64 team, quint64 department) const;
    QString GetDepartmentPath(quint64 team, quint64 department, const QString& separator) const;
    static QString GetItemPath(QTreeWidgetItem* row, const QString& separator, bool includeTop, bool endWithSeparator);
    static QStringList GetGroupPathNames(QTreeWidgetItem* row, bool includeTop);
    // The text the tooltip of a row shows.
    QString GetItemToolTip(QTreeWidgetItem* row) const;

    void StartProfileUpdateTimer();
    void StopProfileUpdateTimer();
    void EnableDragDrop();

    // Favourites.
    bool SetFavoritesState(int state, const QString& caller);
    int GetFavoritesState() const { return favoritesState_; }
    // Rebuilds the branch from saved records; deferred while a drag runs.
    void SetFavorites(const QVector<TreeItemData>& records);
    void EnsureFavoritesRoot();
    DepartmentTreeItem* GetFavoritesRoot() const { return favoritesRoot_; }
    // A record for every leaf at or below the row that is not of type 1, with its favourites path.
    void CollectLeafItemData(QTreeWidgetItem* row, QVector<TreeItemData>& out) const;
    bool AddToFavorites(const QList<QTreeWidgetItem*>& rows, QTreeWidgetItem* target, bool moving,
                        const QPoint& position);
    QTreeWidgetItem* AddFavoritesGroup(const QString& name, QTreeWidgetItem* parent, int index);
    QTreeWidgetItem* AddFavoritesUser(quint64 team, quint64 user, QTreeWidgetItem* parent, int index);
    QTreeWidgetItem* FindFavoritesGroup(const QString& name, QTreeWidgetItem* parent) const;
    QTreeWidgetItem* FindFavoritesUser(quint64 team, quint64 user, QTreeWidgetItem* parent) const;
    QTreeWidgetItem* FindFavoritesItem(const QStringList& names, quint64 team, quint64 index) const;
    bool RemoveFavoritesItem(QTreeWidgetItem* row);
    bool RenameFavoritesItem(QTreeWidgetItem* row, const QString& name);
    static int GetGroupDepth(QTreeWidgetItem* row);
    static int GetUserInsertIndex(QTreeWidgetItem* row);
    static DropZone GetDropZone(const DepartmentTree* tree, bool hasMembers, bool hasContainers, QTreeWidgetItem* row,
                                const QPoint& position);

    // The drag, as the row painter sees it; the position is the last one over the viewport.
    bool IsDragging() const { return dragging_; }
    bool DragHasMembers() const { return dragHasMembers_; }
    bool DragHasContainers() const { return dragHasContainers_; }
    bool IsDraggedItem(QTreeWidgetItem* row) const;
    QPoint DragPosition() const { return dragPosition_; }

    QTreeWidgetItem* ItemFromIndex(const QModelIndex& index) const { return itemFromIndex(index); }
    TreeItemKey MakeItemKey(QTreeWidgetItem* row) const;
    QTreeWidgetItem* FindItemByKey(const TreeItemKey& key) const;

    static void _get_user_pcstatus_team_finished_callback(void* context, get_user_pcstatus_team_Ret* ret);

signals:
    void sig_FavoritesEditEnded(bool success);
    void sig_RButtonClicked(QPoint globalPt, QTreeWidgetItem* item);
    void sig_KeyEnter();
    void sig_DropFile(QList<QUrl>& urls);
    void sig_ItemChecked(QTreeWidgetItem* item, int col);
    void sig_ItemUnchecked(QTreeWidgetItem* item, int col);

protected:
    void timerEvent(QTimerEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

    // The two halves of startDrag around the nested drag loop.
    void BeginDrag();
    void EndDrag();

protected slots:
    void OnItemExpanded(QTreeWidgetItem* item);
    void OnItemCollapsed(QTreeWidgetItem* item);
    void OnItemSelectionChanged();
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void OnProfileChanged(qulonglong team, qulonglong user);
    void OnUserProfileUpdate_Timer();

private:
    using RowKey = TeamRowsBuild::RowKey;

    bool IsBuiltFrom(const QVector<team_info>& teams, quint64 revision) const;
    void OnSliceTimer();
    void SwapInRows();
    void TakeHiddenTeamRows();
    void CarryCheckMarks(const TeamRowsBuild::Rows& rows) const;
    void AbandonBuild();
    void ClearRows();
    void TakeFavoritesRoot();
    void BeginRebuild();
    void EndRebuild();
    void SaveExpandedItems();
    void SaveSelectedItems();
    void RestoreExpandedItems();
    void RestoreSelectedItems();
    void SaveDropExpansion();
    void RestoreDropExpansion();

    void RequestPresence(const QMap<quint64, QVector<quint64>>& usersByTeam);
    void RequestProfileThumb(quint64 team, quint64 user);
    void PropagateCheckState(QTreeWidgetItem* row, int column);
    void ShowItemToolTip();
    void ExpandHoveredItem();
    void AutoScrollStep();
    void KillTimer(int& id);

    void EmitEditEnded(bool success);
    void ShowLimitMessage(const QString& text);
    bool CopyToFavorites(QTreeWidgetItem* row, QTreeWidgetItem* parent, int index);
    bool MoveFavoritesItem(QTreeWidgetItem* row, QTreeWidgetItem* newParent, int index);
    void ClassifyItems(const QList<QTreeWidgetItem*>& rows, QList<QTreeWidgetItem*>& containers,
                       QList<QTreeWidgetItem*>& members) const;
    QList<QTreeWidgetItem*> DraggedOrSelectedItems() const;

    bool checkMode_ = false;
    bool searchInProgress_ = false;
    bool propagating_ = false;
    QMap<quint64, DepartmentTreeItem*> teamItems_;
    QHash<RowKey, DepartmentTreeItem*> departmentRows_;
    QHash<RowKey, DepartmentTreeItem*> userRows_;
    std::unique_ptr<TeamRowsBuild> build_;
    QVector<QTreeWidgetItem*> retiredRows_; // detached, deleted a slice at a time
    // What the replaced rows were found by, freed a pass after the swap.
    struct RetiredLookups
    {
        QHash<RowKey, DepartmentTreeItem*> departmentRows;
        QHash<RowKey, DepartmentTreeItem*> userRows;
        DirectorySearchIndex searchIndex;
    };
    QVector<RetiredLookups> retiredLookups_;
    // Frees entries until none are left or the deadline has passed; true when none are left.
    static bool FreeSomeLookups(RetiredLookups& lookups, const TeamRowsBuild::Deadline& deadline);
    // Replaced team rows, hidden in the view until the pass after the swap.
    QVector<QTreeWidgetItem*> hiddenTeamRows_;
    DirectorySearchIndex searchIndex_;
    DepartmentTreeItem* favoritesRoot_ = nullptr;
    DepartmentTreeItemDelegate* delegate_ = nullptr;

    std::unique_ptr<Norvaneapi> api_; // first to go: its pending replies die with the tree
    QTimer* profileTimer_ = nullptr;
    QTimer* sliceTimer_ = nullptr; // the next pass of a rebuild or of deleting retired rows
    QVector<TreeItemData> pendingPresence_;
    bool tickInProgress_ = false;

    WaitCursor rebuildGuard_{true};
    QVector<TreeItemKey> expandedKeys_;
    QVector<TreeItemKey> selectedKeys_;
    TreeItemKey currentKey_;
    int scrollValue_ = 0;
    bool hasPendingTeams_ = false;
    QVector<team_info> pendingTeams_;
    // What the rows were built from: the teams' indexes and names, and the team pool's revision.
    bool built_ = false;
    QVector<QPair<quint64, QString>> builtTeams_;
    quint64 builtRevision_ = 0;
    bool hasPendingFavorites_ = false;
    QVector<TreeItemData> pendingFavorites_;

    int favoritesState_ = FavoritesNone;
    bool dragging_ = false;
    bool dragFromFavorites_ = false;
    bool dragHasMembers_ = false;
    bool dragHasContainers_ = false;
    QVector<TreeItemKey> draggedKeys_;
    QVector<QTreeWidgetItem*> dropExpanded_;
    QPersistentModelIndex hoverIndex_;
    QPoint dragPosition_;

    int toolTipTimer_ = 0;
    int hoverExpandTimer_ = 0;
    int autoScrollTimer_ = 0;
};
