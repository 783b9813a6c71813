/*
 * Fills a feed request with the caller's paging values and fixed attachment limits.
 */
#include "FeedPageRequest.h"

get_feeds_Arg FeedPageRequest(int count, int mode, quint64 anchor)
{
    get_feeds_Arg arg;
    arg.count = count;
    arg.mode = mode;
    arg.anchor = anchor;
    arg.filecount = 20;
    arg.filetype = QStringLiteral("media");
    return arg;
}
