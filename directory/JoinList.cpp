/*
 * Keeps the chosen members as JoinListItem rows and finds them by user or by tree row. Both
 * lookups go through one linear scan and return the first match. Row geometry belongs to the
 * delegate; clicks and mouse moves ask it for the remove mark's rectangle, so the pointer shape
 * and the click agree with what is drawn.
 */
#include "JoinList.h"

#include "JoinListItem.h"
#include "JoinListItemDelegate.h"
#include "common/widgets/StyleSheets.h"

#include <QCursor>
#include <QMouseEvent>

JoinList::JoinList(QWidget* parent)
    : QListWidget(parent)
    , delegate_(new JoinListItemDelegate(this))
{
    setItemDelegate(delegate_);
    // Without tracking, move events come only while a button is held, and the cursor wouldn't
    // change on hover.
    setMouseTracking(true);
    connect(this, &QListWidget::itemClicked, this, &JoinList::OnItemClicked);
    ApplyScrollBarStyle(this);
}

int JoinList::RowWhere(const std::function<bool(const JoinListItem*)>& match) const
{
    for (int row = 0; row < count(); ++row) {
        if (const JoinListItem* entry = Row(row); entry && match(entry))
            return row;
    }
    return -1;
}

JoinListItem* JoinList::Row(int row) const
{
    // Null for a row out of range and for an item of another class.
    return dynamic_cast<JoinListItem*>(item(row));
}

QModelIndex JoinList::IndexFromUser(quint64 user) const
{
    const int row = RowWhere([user](const JoinListItem* entry) { return entry->data.user == user; });
    return row < 0 ? QModelIndex() : model()->index(row, 0);
}

JoinListItem* JoinList::FindUserItem(quint64 user) const
{
    // No match gives an invalid index, whose row is -1, and Row(-1) is null.
    return Row(IndexFromUser(user).row());
}

QModelIndex JoinList::IndexFromTreeItem(QTreeWidgetItem* treeItem) const
{
    if (!treeItem)
        return QModelIndex();
    const int row =
        RowWhere([treeItem](const JoinListItem* entry) { return entry->data.treeItems.contains(treeItem); });
    return row < 0 ? QModelIndex() : model()->index(row, 0);
}

QVector<JoinItemData> JoinList::Records() const
{
    QVector<JoinItemData> records;
    for (int row = 0; row < count(); ++row) {
        if (const JoinListItem* entry = Row(row))
            records.append(entry->data);
    }
    return records;
}

JoinListItem* JoinList::AddRow(const JoinItemData& data)
{
    auto* entry = new JoinListItem;
    entry->setText(data.name);
    entry->data = data;
    // The list owns the entry from here on.
    insertItem(count(), entry);
    return entry;
}

void JoinList::OnItemClicked(QListWidgetItem* item)
{
    auto* entry = dynamic_cast<JoinListItem*>(item);
    if (!entry)
        return;
    const QModelIndex index = indexFromItem(entry);
    // itemClicked carries no position, so the cursor is read now and mapped to the viewport, the
    // coordinates of the mark's rectangle.
    if (index.isValid() && delegate_->RemoveMarkRect(index).contains(viewport()->mapFromGlobal(QCursor::pos())))
        emit sig_XRectClicked(entry);
}

void JoinList::mouseMoveEvent(QMouseEvent* event)
{
    QListWidget::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        // Takes back the hand that a remove mark may have left when the pointer moves off the
        // rows.
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    update(index);
    if (!itemFromIndex(index))
        return;
    viewport()->setCursor(delegate_->RemoveMarkRect(index).contains(event->pos()) ? Qt::PointingHandCursor
                                                                                  : Qt::ArrowCursor);
}
