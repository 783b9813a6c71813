/*
 * Holds the quick-chat rows and gives them to a delegate for painting. Rows attach themselves to
 * the list when constructed, and the list then owns them, so clearing it deletes them and ends the
 * life of pointers got from Row or FindRowOf. Department names come through a callback, which
 * keeps the widget independent of the directory tree.
 */
#include "QuickChatListWidget.h"

#include "QuickChatListItem.h"
#include "QuickChatListItemDelegate.h"
#include "common/widgets/StyleSheets.h"

#include <QKeyEvent>

QuickChatListWidget::QuickChatListWidget(QWidget* parent)
    : ScrollListWidget(parent)
{
    setItemDelegate(new QuickChatListItemDelegate(this));
    setMouseTracking(true);
    setDragEnabled(false);
    setDropIndicatorShown(false);
    ApplyScrollBarStyle(this);
}

void QuickChatListWidget::AddUserItem(quint64 team, const QString& name, quint64 userIndex,
                                      const QString& departmentName, quint64 departmentIndex, void* treeItemData)
{
    // An incomplete record is dropped without notice, so row numbers can differ from positions in
    // the caller's data.
    if (name.isEmpty() || !userIndex || !team)
        return;
    auto* row = new QuickChatListItem(this);
    row->SetData(QuickChatListItem::UserItem, team, name, userIndex, departmentName, departmentIndex, treeItemData);
}

void QuickChatListWidget::AddDepartmentItem(quint64 team, const QString& name, quint64 departmentIndex,
                                            const QString& text, quint64 parentDepartmentIndex, void* treeItemData)
{
    if (name.isEmpty() || !departmentIndex || !team)
        return;
    auto* row = new QuickChatListItem(this);
    // Here itemIndex is the department itself and departmentIndex its parent, while in a user row
    // they are the user and the user's department.
    row->SetData(QuickChatListItem::DepartmentItem, team, name, departmentIndex, text, parentDepartmentIndex,
                 treeItemData);
}

QuickChatListItem* QuickChatListWidget::Row(int row) const
{
    return dynamic_cast<QuickChatListItem*>(item(row));
}

QuickChatListItem* QuickChatListWidget::FindRowOf(const void* treeItemData) const
{
    // A null record ends the loop at once, so it does not match rows that were added with a null
    // treeItemData.
    for (int i = 0; treeItemData && i < count(); ++i) {
        QuickChatListItem* row = Row(i);
        if (row && row->treeItemData == treeItemData)
            return row;
    }
    return nullptr;
}

QStringList QuickChatListWidget::GetDepartmentNames(quint64 team, quint64 department) const
{
    return departmentNames_ ? departmentNames_(team, department) : QStringList();
}

void QuickChatListWidget::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && selectedItems().size() == 1) {
        if (auto* row = dynamic_cast<QuickChatListItem*>(selectedItems().first()))
            emit sig_ReturnPressed(row->treeItemData);
    }
    ScrollListWidget::keyPressEvent(event);
}

void QuickChatListWidget::resizeEvent(QResizeEvent* event)
{
    ScrollListWidget::resizeEvent(event);
    // Runs after the base class has taken the new size, so the rows are laid out for it.
    doItemsLayout();
}
