/*
 * Copies one notice into a list row and keeps it there.
 */
#include "FeedInformListItem.h"

FeedInformListItem::FeedInformListItem(const noti_info& info, QListWidget* list)
    : QListWidgetItem(list)
    , noti_info(info)
{}

FeedInformListItem::~FeedInformListItem() = default;
