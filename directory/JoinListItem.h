#pragma once

#include "JoinItemData.h"

#include <QListWidgetItem>

// A row of a chosen-member list; its creator sets the text and the record.
class JoinListItem : public QListWidgetItem
{
public:
    JoinListItem()
        : QListWidgetItem(nullptr, Type)
    {}

    JoinItemData data;
};
