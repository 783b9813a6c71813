#pragma once

#include "api/ItemRecords.h"

#include <QListWidgetItem>

// One favourite group of the ordering list; it keeps its own copy of the record.
class FeedGroupOrderingListItem : public QListWidgetItem
{
public:
    explicit FeedGroupOrderingListItem(const feedgroups_info& info)
        : QListWidgetItem(nullptr, Type)
        , info_(info)
    {}

    const feedgroups_info& Info() const { return info_; }

private:
    feedgroups_info info_;
};
