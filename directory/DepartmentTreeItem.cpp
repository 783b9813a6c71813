#include "DepartmentTreeItem.h"

DepartmentTreeItem::DepartmentTreeItem(const TreeItemData& data)
    : QTreeWidgetItem(ItemType)
    , data_(data)
{
    setText(0, data.name);
}

DepartmentTreeItem::~DepartmentTreeItem() = default;

bool DepartmentTreeItem::operator<(const QTreeWidgetItem& other) const
{
    const TreeItemData* that = DataOf(&other);
    if (!that)
        return QTreeWidgetItem::operator<(other);
    if (data_.type != that->type)
        return data_.type > that->type;
    return data_.name < that->name;
}

TreeItemData* DepartmentTreeItem::DataOf(QTreeWidgetItem* item)
{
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
