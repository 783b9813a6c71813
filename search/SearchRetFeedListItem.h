#pragma once

#include "api/ItemRecords.h"

#include <QListWidgetItem>

// One post hit; the row painter draws everything from the record, so text and icon stay empty.
class SearchRetFeedListItem : public QListWidgetItem, public feed_search_info
{
public:
    explicit SearchRetFeedListItem(const feed_search_info& hit)
        : QListWidgetItem(nullptr, 0)
        , feed_search_info(hit)
    {}
};
