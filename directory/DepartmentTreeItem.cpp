/*
 * Makes a tree item whose first-column text is read from and written to its TreeItemData, while
 * other cells and roles, such as the check state, stay with QTreeWidgetItem. The static helpers
 * let callers pass any item or null and get the row data, its type or its ancestry.
 */
#include "DepartmentTreeItem.h"

DepartmentTreeItem::DepartmentTreeItem(const TreeItemData& data)
    : QTreeWidgetItem(ItemType)
    , data_(data)
{}

DepartmentTreeItem::~DepartmentTreeItem() = default;

namespace {

bool IsNameCell(int column, int role)
{
    return column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole);
}

} // namespace

QVariant DepartmentTreeItem::data(int column, int role) const
{
    return IsNameCell(column, role) ? QVariant(data_.name) : QTreeWidgetItem::data(column, role);
}

void DepartmentTreeItem::setData(int column, int role, const QVariant& value)
{
    if (!IsNameCell(column, role)) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    // Callers may have written the name into the data already: the view is told either way.
    data_.name = value.toString();
    emitDataChanged();
}

bool DepartmentTreeItem::operator<(const QTreeWidgetItem& other) const
{
    const TreeItemData* that = DataOf(&other);
    if (!that)
        return QTreeWidgetItem::operator<(other);
    // The greater type value sorts first, so the comparison is turned round compared with the
    // names below.
    if (data_.type != that->type)
        return data_.type > that->type;
    return data_.name < that->name;
}

TreeItemData* DepartmentTreeItem::DataOf(QTreeWidgetItem* item)
{
    // The item type is tested before the cast, because a static_cast of another kind of item would
    // read memory that is not a TreeItemData.
    if (!item || item->type() != ItemType)
        return nullptr;
    return &static_cast<DepartmentTreeItem*>(item)->data_;
}

const TreeItemData* DepartmentTreeItem::DataOf(const QTreeWidgetItem* item)
{
    if (!item || item->type() != ItemType)
        return nullptr;
    return &static_cast<const DepartmentTreeItem*>(item)->data_;
}

int DepartmentTreeItem::TypeOf(const QTreeWidgetItem* item)
{
    const TreeItemData* data = DataOf(item);
    return data ? data->type : 0;
}

bool DepartmentTreeItem::IsAncestorOrSelf(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* row)
{
    for (; row; row = row->parent()) {
        if (row == ancestor)
            return true;
    }
    return false;
}
