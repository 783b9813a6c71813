#pragma once

#include "TreeItemData.h"

#include <QTreeWidgetItem>

// One row of the organisation tree with its data.
class DepartmentTreeItem : public QTreeWidgetItem
{
public:
    static constexpr int ItemType = QTreeWidgetItem::UserType + 1;

    explicit DepartmentTreeItem(const TreeItemData& data);
    ~DepartmentTreeItem() override;

    // The text of the first column is the row's name itself, not a copy kept beside it.
    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;
    // Members before departments before teams; equal types by name, code unit by code unit.
    bool operator<(const QTreeWidgetItem& other) const override;

    TreeItemData& Data() { return data_; }
    const TreeItemData& Data() const { return data_; }

    // The row's data; null for a null item or an item of another kind.
    static TreeItemData* DataOf(QTreeWidgetItem* item);
    static const TreeItemData* DataOf(const QTreeWidgetItem* item);
    // The row type, 0 for a null item or an item of another kind.
    static int TypeOf(const QTreeWidgetItem* item);
    // True when ancestor is row itself or one of row's ancestors.
    static bool IsAncestorOrSelf(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* row);

private:
    TreeItemData data_;
};
