#pragma once

#include <QtGlobal>

// A feed group's notification switches as the service last reported them.
struct FeedGroupAlert
{
    quint64 feedgroup = 0;
    int alerttype = 0;
    bool alertfeed = false;  // new posts raise a popup
    bool alertreply = false; // new replies raise a popup

    bool operator==(const FeedGroupAlert& other) const
    {
        return feedgroup == other.feedgroup && alerttype == other.alerttype && alertfeed == other.alertfeed &&
               alertreply == other.alertreply;
    }
    bool operator!=(const FeedGroupAlert& other) const { return !(*this == other); }
};
