#pragma once

#include "api/ItemRecords.h"

#include <QList>
#include <QString>
#include <QVector>

// What a row of a feed list is. Every kind but Post has post index 0, so code that looks for
// posts skips those rows by their index alone. The values are fixed: the list code compares them.
enum class FeedRowKind
{
    Post = 1,
    LoadingFooter = 2,
    GuideRow = 3,
    MemberHeader = 4,
    GroupHeader = 5,
    TeamHeader = 6
};

// One post as the client holds it: a row of every feed list, the post of the detail view and the
// post handed between windows. The service's post entry plus the row kind, the likes and replies
// (filled only by the detail view) and the indexes of the tagged posts and mentioned members,
// parsed once from their texts. A plain value: copies are independent.
struct Feed
{
    Feed() = default;
    explicit Feed(const feed_info& entry);

    // Takes the service fields of entry and parses the index lists again; kind, likes and replies stay.
    void Assign(const feed_info& entry);
    bool IsPost() const { return feed != 0; }
    // A list row takes the detail view's copy of its post: counters, states, files and names,
    // while its text stays the row's own excerpt (the detail holds the whole text or its markup).
    void TakeFromDetail(const Feed& detail);

    quint64 feed = 0;
    int type = 0; // 2: the body is rich text
    quint64 user = 0;
    bool push = false;
    int len = 0;       // length of the full text in code points
    int shortened = 0; // 1: content is not the whole text
    QString content;
    bool removable = false;
    bool watch = false;
    bool liked = false;
    QString tagfeeds; // "5|7": the tagged posts
    QString tagusers; // "3|4": the mentioned members
    int replycount = 0;
    int likecount = 0;
    int filecount = 0;
    int mediacount = 0;
    quint64 feedgroup = 0;
    QString groupname;
    quint64 team = 0;
    quint64 created = 0; // seconds since 1970, UTC
    int readcount = 0;
    QVector<file_info> files;

    FeedRowKind kind = FeedRowKind::Post;
    QList<like_info> likes;
    QList<reply_info> replies;
    // Always the numbers of tagfeeds and tagusers, in text order.
    QVector<quint64> tagFeedIndexes;
    QVector<quint64> tagUserIndexes;
};
