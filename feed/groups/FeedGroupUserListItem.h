#pragma once

#include <QListWidgetItem>

// A row of the members window: one member of the group, what the row shows given by kind.
class FeedGroupUserListItem : public QListWidgetItem
{
public:
    enum Kind
    {
        NoPicture = 0,
        SelfMember = 1, // "myself"
        OtherAdmin = 2, // "admin"
        OtherMember = 3,
        SelfAdmin = 4, // "myself" and "admin"
    };

    FeedGroupUserListItem()
        : QListWidgetItem(nullptr, Type)
    {}

    int kind = NoPicture;
    QString name;
    quint64 user = 0;
    quint64 team = 0;
    QString department;
};
