#include "FeedGroupDetail.h"

FeedGroupDetail FeedGroupDetail::FromReply(const get_feedgroup_Ret& ret)
{
    FeedGroupDetail detail;
    detail.info = ret.info;
    detail.usercount = ret.usercount;
    detail.membertype = ret.membertype;
    detail.remove = ret.remove;
    detail.replywrite = ret.replywrite;
    detail.replyremove = ret.replyremove;
    return detail;
}
