#include "FeedGroupDetail.h"

FeedGroupDetail FeedGroupDetail::FromReply(const get_feedgroup_Ret& ret)
{
    return From(ret);
}
