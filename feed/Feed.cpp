#include "Feed.h"

#include "common/foundation/IdList.h"

Feed::Feed(const feed_info& entry)
{
    Assign(entry);
}

void Feed::Assign(const feed_info& entry)
{
    feed = entry.feed;
    type = entry.type;
    user = entry.user;
    push = entry.push;
    len = entry.len;
    shortened = entry.shortened ? 1 : 0;
    content = entry.content;
    removable = entry.removable;
    watch = entry.watch;
    liked = entry.liked;
    tagfeeds = entry.tagfeeds;
    tagusers = entry.tagusers;
    replycount = entry.replycount;
    likecount = entry.likecount;
    filecount = entry.filecount;
    mediacount = entry.mediacount;
    feedgroup = entry.feedgroup;
    groupname = entry.groupname;
    team = entry.team;
    created = entry.created;
    readcount = entry.readcount;
    files = entry.files;

    const QString separator = QStringLiteral("|");
    tagFeedIndexes = ParseIdList(tagfeeds, separator);
    tagUserIndexes = ParseIdList(tagusers, separator);
}

void Feed::TakeFromDetail(const Feed& detail)
{
    const QString excerpt = content;
    const int wasShortened = shortened;
    const FeedRowKind rowKind = kind;
    *this = detail;
    content = excerpt;
    shortened = wasShortened;
    kind = rowKind;
    likes.clear();
    replies.clear();
}
