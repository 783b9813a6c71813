#pragma once

#include "api/ItemRecords.h"

#include <QListWidgetItem>

// One post row of the post-tag picker; feed 0 is the hint row shown without a team.
class ShapTagListItem : public QListWidgetItem, public tag_feed_info
{
public:
    explicit ShapTagListItem(const tag_feed_info& info)
        : tag_feed_info(info)
    {}
};
