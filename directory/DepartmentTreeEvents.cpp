#include "DepartmentTree.h"

#include "UserToolTip.h"
#include "common/session/TeamPool.h"
#include "common/widgets/TextHelpers.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QToolTip>

void DepartmentTree::KillTimer(int& id)
{
    if (id)
        killTimer(id);
    id = 0;
}

void DepartmentTree::timerEvent(QTimerEvent* event)
{
    const int id = event->timerId();
    if (id && id == toolTipTimer_)
        ShowItemToolTip();
    else if (id && id == hoverExpandTimer_)
        ExpandHoveredItem();
    else if (id && id == autoScrollTimer_)
        AutoScrollStep();
    else
        QTreeWidget::timerEvent(event);
}

void DepartmentTree::mouseMoveEvent(QMouseEvent* event)
{
    QTreeWidget::mouseMoveEvent(event);
    KillTimer(toolTipTimer_);
    toolTipTimer_ = startTimer(toolTipDelayMs, Qt::CoarseTimer);
}

void DepartmentTree::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    QTreeWidgetItem* row = itemAt(event->pos());
    if (!row)
        return;
    KillTimer(toolTipTimer_);
    if (event->button() == Qt::RightButton)
        emit sig_RButtonClicked(event->globalPos(), row);
    setFocus();
}

void DepartmentTree::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const QList<QTreeWidgetItem*> rows = selectedItems();
        if (rows.size() == 1 && DepartmentTreeItem::TypeOf(rows.first()) == TreeItemData::UserRow)
            emit sig_KeyEnter();
    } else if (event->matches(QKeySequence::Copy)) {
        QStringList names;
        const QList<QTreeWidgetItem*> rows = selectedItems();
        for (QTreeWidgetItem* row : rows)
            names << DepartmentTreeItem::DataOf(row)->name;
        const QString text = names.join(QLatin1Char(','));
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

QString DepartmentTree::GetItemToolTip(QTreeWidgetItem* row) const
{
    const TreeItemData* data = DepartmentTreeItem::DataOf(row);
    if (!data)
        return QString();
    if (data->type == TreeItemData::UserRow) {
        const user_info* member = TeamPool::GetInstance()->FindUser(data->team, data->index);
        return member ? MakeUserToolTip(*member) : MakeUserToolTip(*data);
    }
    QString text = data->name;
    if (!data->inFavorites) {
        QVector<quint64> users;
        CollectUserIndexes(row, users);
        if (!users.isEmpty())
            text += tr(" (%0 people)").arg(users.size());
    }
    if (data->type == TreeItemData::DepartmentRow)
        text += QLatin1Char('\n') + GetItemPath(row, QStringLiteral(" > "), true, false);
    return text;
}

void DepartmentTree::ShowItemToolTip()
{
    KillTimer(toolTipTimer_);
    if (dragging_)
        return;
    const QPoint inViewport = viewport()->mapFromGlobal(QCursor::pos());
    const QModelIndex index = indexAt(inViewport);
    if (isVisible() && rect().contains(mapFromGlobal(QCursor::pos())) && index.isValid()) {
        const QString text = GetItemToolTip(itemFromIndex(index));
        if (!text.isEmpty()) {
            ShowToolTipOnce(viewport()->mapToGlobal(inViewport), text);
            return;
        }
    }
    QToolTip::hideText();
}

void DepartmentTree::OnItemSelectionChanged()
{
    QTreeWidgetItem* current = currentItem();
    if (!current)
        return;
    QTreeWidgetItem* top = GetTopItem(current);
    const QList<QTreeWidgetItem*> rows = selectedItems();
    for (QTreeWidgetItem* row : rows) {
        if (GetTopItem(row) != top)
            row->setSelected(false);
    }
}

void DepartmentTree::OnItemCollapsed(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (child->childCount() == 0 && DepartmentTreeItem::TypeOf(child) == TreeItemData::DepartmentRow) {
            child->setExpanded(false);
            child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        }
    }
}

void DepartmentTree::OnItemChanged(QTreeWidgetItem* item, int column)
{
    if (!checkMode_)
        return;
    // The rows that a propagation changes report their own signals but do not propagate again.
    if (!propagating_) {
        propagating_ = true;
        PropagateCheckState(item, column);
        propagating_ = false;
    }
    const Qt::CheckState state = item->checkState(column);
    if (state == Qt::Checked)
        emit sig_ItemChecked(item, column);
    else if (state == Qt::Unchecked)
        emit sig_ItemUnchecked(item, column);
}

namespace {

void SetSubtreeCheckState(QTreeWidgetItem* row, Qt::CheckState state)
{
    for (int i = 0; i < row->childCount(); ++i) {
        QTreeWidgetItem* child = row->child(i);
        child->setCheckState(0, state);
        SetSubtreeCheckState(child, state);
    }
}

} // namespace

void DepartmentTree::PropagateCheckState(QTreeWidgetItem* row, int column)
{
    if (column != 0)
        return;
    const Qt::CheckState state = row->checkState(0);
    if (row->childCount() > 0) {
        if (state == Qt::PartiallyChecked)
            return;
        SetSubtreeCheckState(row, state);
    }
    for (QTreeWidgetItem* parent = row->parent(); parent; row = parent, parent = parent->parent()) {
        Qt::CheckState parentState = row->checkState(0);
        for (int i = 0; i < parent->childCount(); ++i) {
            if (parent->child(i)->checkState(0) != parentState) {
                parentState = Qt::PartiallyChecked;
                break;
            }
        }
        parent->setCheckState(0, parentState);
    }
}

void DepartmentTree::OnProfileChanged(qulonglong team, qulonglong user)
{
    if (!team || !user)
        return;
    DepartmentTreeItem* row = FindUserItem(team, user);
    if (!row || row->Data().index != user)
        return;
    TeamPool* pool = TeamPool::GetInstance();
    const user_info* found = pool->FindUser(team, user);
    const user_info& member = found ? *found : pool->GetEmptyUserInfo(team, user, 0);
    TreeItemData& data = row->Data();
    data.message = member.message;
    data.phone = member.phone;
    data.mobile = member.mobile;
    data.email = member.email;
    searchIndex_.MarkChanged(data);
    viewport()->update();
}
