#pragma once

#include "api/ItemRecords.h"

#include <QListWidgetItem>

// One row of the notification panel: the notice as the service sent it.
class FeedInformListItem : public QListWidgetItem, public noti_info
{
public:
    FeedInformListItem() = default;
    explicit FeedInformListItem(const noti_info& info, QListWidget* list = nullptr);
    ~FeedInformListItem() override;
};
