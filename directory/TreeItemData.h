#pragma once

#include <QString>
#include <QStringList>

// The data of one organisation-tree row; also the element of the directory's search list and of the
// records through which the favourites branch is loaded and saved.
struct TreeItemData
{
    // Row types. In the favourites branch a team row is the favourites root, a department row a group.
    enum Type
    {
        TeamRow = 1,
        DepartmentRow = 2,
        UserRow = 3,
    };

    int type = 0;
    // Department rows: the parent department, 0 under the team row. Member rows: the member's department.
    quint64 parent = 0;
    quint64 team = 0;  // 0 for the favourites root and its groups
    quint64 index = 0; // department or user index
    QString name;
    int matchPosition = 0; // written by the directory's searches
    QString message;
    QString phone;
    QString mobile;
    QString email; // empty unless "@" stands after the first character
    QString position;
    QString jobTitle;
    QString departmentName; // member rows: the row the member hangs under
    QString favoritesPath;  // only in the records handed out for saving the favourites
    bool inFavorites = false;
};

// Identifies a row across a rebuild of the tree.
struct TreeItemKey
{
    int type = 0;
    QStringList favoritesPath; // the group names down to the row inside favourites; empty for directory rows
    quint64 team = 0;
    quint64 index = 0;

    bool operator==(const TreeItemKey& other) const
    {
        return type == other.type && team == other.team && index == other.index && favoritesPath == other.favoritesPath;
    }
};
