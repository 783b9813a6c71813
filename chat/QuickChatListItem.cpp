/*
 * Builds a list row of fixed height and stores the values it is given, without checking them.
 */
#include "QuickChatListItem.h"

// UserType + 1 is the type Qt knows the item by; the type field, set in SetData, is separate.
QuickChatListItem::QuickChatListItem(QListWidget* list)
    : QListWidgetItem(list, QListWidgetItem::UserType + 1)
{
    setSizeHint(QSize(0, RowHeight));
}

QuickChatListItem::~QuickChatListItem() = default;

void QuickChatListItem::SetData(int type_, quint64 teamIndex_, const QString& name_, quint64 itemIndex_,
                                const QString& departmentName_, quint64 departmentIndex_, void* treeItemData_)
{
    type = type_;
    teamIndex = teamIndex_;
    name = name_;
    itemIndex = itemIndex_;
    departmentName = departmentName_;
    departmentIndex = departmentIndex_;
    treeItemData = treeItemData_;
}
