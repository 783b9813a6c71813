#include "DepartmentTree.h"

#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/session/SessionStore.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>

#include <algorithm>

namespace {

bool InFavorites(const QTreeWidgetItem* row)
{
    const TreeItemData* data = DepartmentTreeItem::DataOf(row);
    return data && data->inFavorites;
}

bool IsMe(const QTreeWidgetItem* row)
{
    const TreeItemData* data = DepartmentTreeItem::DataOf(row);
    return data && data->index == SessionStore::GetInstance()->GetMyUserIndex();
}

} // namespace

bool DepartmentTree::IsDraggedItem(QTreeWidgetItem* row) const
{
    return dragging_ && draggedKeys_.contains(MakeItemKey(row));
}

void DepartmentTree::startDrag(Qt::DropActions supportedActions)
{
    if (favoritesState_ == FavoritesLoading) {
        WriteLog(2, QStringLiteral("DepartmentTree::startDrag"), "action skip!! favorites status is loading");
        return;
    }
    BeginDrag();
    // Never a move: a window that took the rows by moving them would delete them from this tree.
    Qt::DropActions actions = supportedActions & ~Qt::MoveAction;
    if (!actions)
        actions = Qt::CopyAction;
    QTreeWidget::startDrag(actions);
    EndDrag();
}

void DepartmentTree::BeginDrag()
{
    if (favoritesState_ == FavoritesNone)
        WriteLog(2, QStringLiteral("DepartmentTree::SetFavoritesState"),
                 "action skip!! favorites status is none. func[%ls]", u"DepartmentTree::startDrag");
    else
        SetFavoritesState(FavoritesEditing, QStringLiteral("DepartmentTree::startDrag"));
    dragging_ = true;
    const QList<QTreeWidgetItem*> rows = selectedItems();
    draggedKeys_.clear();
    for (QTreeWidgetItem* row : rows)
        draggedKeys_ << MakeItemKey(row);
    dragFromFavorites_ = !rows.isEmpty() && InFavorites(rows.first());
    QList<QTreeWidgetItem*> containers;
    QList<QTreeWidgetItem*> members;
    ClassifyItems(rows, containers, members);
    dragHasMembers_ = !members.isEmpty();
    dragHasContainers_ = !containers.isEmpty();
}

void DepartmentTree::EndDrag()
{
    dragFromFavorites_ = false;
    dragHasMembers_ = false;
    dragHasContainers_ = false;
    draggedKeys_.clear();
    dragging_ = false;
    KillTimer(hoverExpandTimer_);
    KillTimer(autoScrollTimer_);
    hoverIndex_ = QPersistentModelIndex();
    viewport()->update();
    if (favoritesState_ == FavoritesEditing)
        emit sig_FavoritesEditEnded(false);
    if (hasPendingTeams_) {
        hasPendingTeams_ = false;
        SetTeams(std::exchange(pendingTeams_, {}));
    }
    if (hasPendingFavorites_) {
        hasPendingFavorites_ = false;
        SetFavorites(std::exchange(pendingFavorites_, {}));
    }
}

void DepartmentTree::dragEnterEvent(QDragEnterEvent* event)
{
    if (dragging_ || event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void DepartmentTree::dragMoveEvent(QDragMoveEvent* event)
{
    QTreeWidgetItem* row = itemAt(event->pos());
    if (!row) {
        event->ignore();
        return;
    }
    if (!autoScrollTimer_ && hasAutoScroll())
        autoScrollTimer_ = startTimer(autoScrollIntervalMs, Qt::CoarseTimer);
    dragPosition_ = event->pos();
    const QModelIndex index = indexFromItem(row);
    if (index != hoverIndex_) {
        KillTimer(hoverExpandTimer_);
        hoverIndex_ = index;
        hoverExpandTimer_ = startTimer(hoverExpandDelayMs, Qt::CoarseTimer);
    }

    bool allowed = false;
    if (dragging_) {
        allowed = favoritesState_ != FavoritesNone && InFavorites(row) &&
                  GetDropZone(this, dragHasMembers_, dragHasContainers_, row, event->pos()) != DropZone::None;
        if (allowed && dragFromFavorites_) {
            const QList<QTreeWidgetItem*> rows = DraggedOrSelectedItems();
            allowed = std::none_of(rows.cbegin(), rows.cend(), [row](QTreeWidgetItem* dragged) {
                return InFavorites(dragged) && DepartmentTreeItem::IsAncestorOrSelf(dragged, row);
            });
        }
        viewport()->update();
        if (!allowed) {
            event->setDropAction(Qt::IgnoreAction);
            event->accept();
            return;
        }
    } else {
        const int type = DepartmentTreeItem::TypeOf(row);
        allowed = (type == TreeItemData::UserRow && !IsMe(row)) || type == TreeItemData::DepartmentRow;
        if (!allowed) {
            event->ignore();
            return;
        }
        if (event->mimeData()->hasUrls())
            setCurrentItem(row);
    }
    event->acceptProposedAction();
}

void DepartmentTree::dropEvent(QDropEvent* event)
{
    QTreeWidgetItem* row = itemAt(event->pos());
    if (!row)
        return;
    if (dragging_) {
        // Never accepted, so the base drag removes nothing.
        event->ignore();
        SaveDropExpansion();
        const EditionConfig* config = GetEditionConfig();
        const QList<QTreeWidgetItem*> rows = DraggedOrSelectedItems();
        if (!config || !config->favoritesEnabled || favoritesState_ == FavoritesNone || rows.isEmpty()) {
            dropExpanded_.clear();
            return;
        }
        AddToFavorites(rows, row, dragFromFavorites_, event->pos());
        emit sig_FavoritesEditEnded(false);
        RestoreDropExpansion();
        viewport()->update();
        return;
    }
    if (DepartmentTreeItem::TypeOf(row) != TreeItemData::UserRow || IsMe(row))
        return;
    if (event->mimeData()->hasUrls()) {
        QList<QUrl> urls = event->mimeData()->urls();
        std::sort(urls.begin(), urls.end());
        emit sig_DropFile(urls);
    }
    event->acceptProposedAction();
}

void DepartmentTree::ExpandHoveredItem()
{
    KillTimer(hoverExpandTimer_);
    const QModelIndex under = indexAt(dragPosition_);
    if (under.isValid() && under == hoverIndex_)
        expand(under);
    hoverIndex_ = QPersistentModelIndex();
}

void DepartmentTree::AutoScrollStep()
{
    QTreeWidgetItem* row = itemAt(dragPosition_);
    if (!row)
        return;
    QTreeWidgetItem* below = itemBelow(row);
    if (below && visualItemRect(below).bottom() + 1 >= viewport()->height()) {
        scrollToItem(below);
        return;
    }
    // The row above the cursor is cut off at the top edge: scroll up to it, else the scrolling is done.
    QTreeWidgetItem* above = itemAbove(row);
    if (above && visualItemRect(above).top() < 0)
        scrollToItem(above);
    else
        KillTimer(autoScrollTimer_);
}
