#pragma once

#include <QListWidgetItem>
#include <QString>

// One row of the quick-chat list: a member or a department with what its painter needs. The row
// keeps its own kind, team and index, so it never has to read the directory record it came with.
class QuickChatListItem : public QListWidgetItem
{
public:
    enum Type
    {
        UserItem = 1,
        DepartmentItem = 2,
    };
    static constexpr int RowHeight = 80; // unscaled; the painter's size hint scales it

    explicit QuickChatListItem(QListWidget* list = nullptr);
    ~QuickChatListItem() override;

    void SetData(int type, quint64 teamIndex, const QString& name, quint64 itemIndex, const QString& departmentName,
                 quint64 departmentIndex, void* treeItemData);

    int type = 0;
    quint64 teamIndex = 0;
    QString name;
    quint64 itemIndex = 0;
    QString departmentName;
    quint64 departmentIndex = 0;
    void* treeItemData = nullptr; // not owned
};
