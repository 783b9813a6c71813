#pragma once

#include <QString>
#include <QtGlobal>

// One member the directory found for a search, as quick chat lists it. The record is the
// directory's own row data, handed back untouched.
struct DirectoryMatch
{
    quint64 team = 0;
    QString name;
    quint64 user = 0;
    QString departmentName;
    quint64 department = 0;
    void* treeItemData = nullptr;
};
