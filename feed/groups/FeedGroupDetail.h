#pragma once

#include "api/CallRecords.h"

// One feed group as the service last described it to a group page: the group's record, its member
// count, the signed-in member's role (2: administrator) and three permission flags carried along.
struct FeedGroupDetail
{
    feedgroups_info info;
    unsigned int usercount = 0;
    int membertype = 1;
    bool remove = false;
    bool replywrite = false;
    bool replyremove = false;

    static FeedGroupDetail FromReply(const get_feedgroup_Ret& ret);
};
