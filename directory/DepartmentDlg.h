#pragma once

#include <QWidget>

// The colleague view of the change-view window: the directory tree of the member's teams, drawn
// from the team pool.
class DepartmentDlg : public QWidget
{
    Q_OBJECT
public:
    explicit DepartmentDlg(QWidget* parent = nullptr);

    // Builds the tree again from the team pool.
    void ReloadTeams();
    // Empties the tree (the member has no team).
    void ClearTree();
};
