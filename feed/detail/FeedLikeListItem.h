#pragma once

#include "api/ItemRecords.h"

#include <QListWidgetItem>

// One member who liked the post, in the who-liked dialog.
class FeedLikeListItem : public QListWidgetItem
{
public:
    FeedLikeListItem(quint64 team, const like_info& like)
        : teamIndex(team)
        , userIndex(like.user)
        , created(like.created)
    {}

    const quint64 teamIndex;
    const quint64 userIndex;
    const quint64 created; // when the like was given; not shown
};
