#pragma once

#include "api/ItemRecords.h"

#include <QListWidgetItem>

// One feed group of the shared-files browser's group list.
class StorageFeedGroupListWidgetItem : public QListWidgetItem
{
public:
    explicit StorageFeedGroupListWidgetItem(const feedgroups_info& group)
        : group_(group)
    {}

    feedgroups_info GetFeedGroupInfo() const { return group_; }

private:
    feedgroups_info group_;
};
