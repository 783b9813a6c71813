#pragma once

#include <QListWidgetItem>

// A member of the removal page's list.
class FGUserBanishListItem : public QListWidgetItem
{
public:
    FGUserBanishListItem()
        : QListWidgetItem(nullptr, Type)
    {}

    QString name;
    quint64 user = 0;
    quint64 team = 0;
    QString department;
};
