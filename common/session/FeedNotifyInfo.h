#pragma once

#include <QMetaType>
#include <QString>

#include <vector>

// One popup notice of the feeds, passed by value to the post popup and handed back when it is
// clicked. The first members repeat those of the feed event in order and width.
struct FeedNotifyInfo
{
    int type = 0; // the event code: 6 new post, 7 reply, 8 like, 9 tagged in a post, 10 tagged in a reply, 20 group
    quint64 team = 0;
    quint64 feedgroup = 0;
    quint64 feed = 0;
    bool watch = false; // the member watches the post
    bool push = false;  // the post was sent as a notice
    quint64 reply = 0;
    int inform = 0;
    quint64 user = 0;           // who wrote the post or the reply
    QString text;               // the notice sentence
    std::vector<QString> names; // the names inside text shown bold, in order
    QString content;            // the first line of the post or reply
    QString groupName;          // the short label under the text: the group's name, or empty
};

Q_DECLARE_METATYPE(FeedNotifyInfo)
