#pragma once

#include "common/widgets/ScrollListWidget.h"

#include <QStringList>

#include <functional>

class QuickChatListItem;

// The member and department rows of quick chat, also the hit list of the directory's search.
class QuickChatListWidget : public ScrollListWidget
{
    Q_OBJECT

public:
    // The names of a department and its ancestors, top-down; the owner supplies them from its tree.
    using DepartmentNamesSource = std::function<QStringList(quint64 team, quint64 department)>;

    explicit QuickChatListWidget(QWidget* parent = nullptr);

    void AddUserItem(quint64 team, const QString& name, quint64 userIndex, const QString& departmentName,
                     quint64 departmentIndex, void* treeItemData);
    void AddDepartmentItem(quint64 team, const QString& name, quint64 departmentIndex, const QString& text,
                           quint64 parentDepartmentIndex, void* treeItemData);

    QuickChatListItem* Row(int row) const;
    // The row that was added with the record, or null.
    QuickChatListItem* FindRowOf(const void* treeItemData) const;

    void SetDepartmentNamesSource(DepartmentNamesSource source) { departmentNames_ = std::move(source); }
    QStringList GetDepartmentNames(quint64 team, quint64 department) const;

signals:
    void sig_ReturnPressed(void* treeItemData);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DepartmentNamesSource departmentNames_;
};
