#pragma once

#include "api/ItemRecords.h"

#include <QListWidgetItem>

// One message hit; the row painter draws everything from the record, so text and icon stay empty.
class SearchRetMsgListItem : public QListWidgetItem, public msg_search_info
{
public:
    explicit SearchRetMsgListItem(const msg_search_info& hit)
        : QListWidgetItem(nullptr, 0)
        , msg_search_info(hit)
    {}
};
