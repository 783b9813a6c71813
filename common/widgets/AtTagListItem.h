#pragma once

#include "api/ItemRecords.h"

#include <QListWidgetItem>

// One member row of the mention picker; user 0 is the hint row shown without a team.
class AtTagListItem : public QListWidgetItem, public tag_user_info
{
public:
    explicit AtTagListItem(const tag_user_info& info)
        : tag_user_info(info)
    {}
};
