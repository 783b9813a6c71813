#pragma once

#include <QListWidgetItem>

// One member row of a room's member list; the painter reads everything else from the pools.
class UserListWidgetItem : public QListWidgetItem
{
public:
    explicit UserListWidgetItem(QListWidget* list = nullptr)
        : QListWidgetItem(list)
    {}

    quint64 team = 0;
    quint64 user = 0;
};
