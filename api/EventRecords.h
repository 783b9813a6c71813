#pragma once

#include "CallRecords.h"
#include "NorvaneapiGlobal.h"

#include <QString>
#include <QVector>

// The records of the server-event long poll. The poll is synchronous, so its argument record has
// no url or retry header and its result holds no argument copy.

struct NORVANEAPI_EXPORT get_events_Arg
{
    QString ip; // the client's address, sent as query "ip" when not empty
};

struct NORVANEAPI_EXPORT get_events_Ret : common_Ret
{
    // One event as the service reported it. type is the event code 1..28 (ServerEventCode), or 0 for
    // a known group with an unknown name. Receivers cast a base pointer to the kind its type names;
    // the virtual destructor lets the result free every record as the kind it was made.
    struct NORVANEAPI_EXPORT Event
    {
        virtual ~Event();
        int type = 0;
    };

    // Group "chat": codes 1..5.
    struct NORVANEAPI_EXPORT Event_Chat : Event
    {
        quint64 team = 0;
        quint64 room = 0;
        quint64 msg = 0;
        quint64 user = 0;
        bool alert = false;
        QString name;
    };

    // Group "feed": codes 6..16.
    struct NORVANEAPI_EXPORT Event_Feed : Event
    {
        quint64 team = 0;
        quint64 feedgroup = 0;
        quint64 feed = 0;
        bool watch = false;
        bool push = false;
        quint64 reply = 0;
        int inform = 0;
        quint64 user = 0;
    };

    // Group "feedgroup": codes 17..20.
    struct NORVANEAPI_EXPORT Event_FeedGroup : Event
    {
        quint64 team = 0;
        quint64 feedgroup = 0;
    };

    // Group "inform": codes 21 and 22.
    struct NORVANEAPI_EXPORT Event_Inform : Event
    {
        quint64 feedgroup = 0;
        quint64 feed = 0;
        quint64 noti = 0;
        int read = 0;
        bool watch = false;
    };

    // Group "user": codes 23..27.
    struct NORVANEAPI_EXPORT Event_User : Event
    {
        quint64 user = 0;
        quint64 team = 0;
        QVector<quint64> users;
    };

    // Group "etc": code 28.
    struct NORVANEAPI_EXPORT Event_Etc : Event
    {
        QString relaykey;
    };

    get_events_Ret() = default;
    ~get_events_Ret() override; // deletes every record still in events

    QVector<Event*> events; // owned, in the order of the reply
};

// The event codes, by the "group.name" type text the service sends; et_nothing marks a known group
// with an unknown name.
enum ServerEventCode
{
    et_nothing = 0,
    et_chat_message = 1,
    et_chat_read = 2,
    et_chat_detach = 3,
    et_chat_join = 4,
    et_chat_room = 5,
    et_feed_feed = 6,
    et_feed_reply = 7,
    et_feed_like = 8,
    et_feed_tagfeed = 9,
    et_feed_tagreply = 10,
    et_feed_removefeed = 11,
    et_feed_removereply = 12,
    et_feed_removelike = 13,
    et_feed_changefeed = 14,
    et_feed_changereply = 15,
    et_feed_watch = 16,
    et_feedgroup_join = 17,
    et_feedgroup_detach = 18,
    et_feedgroup_admin = 19,
    et_feedgroup_config = 20,
    et_inform_readfeed = 21,
    et_inform_removefeed = 22,
    et_user_password = 23,
    et_user_approval = 24,
    et_user_exit = 25,
    et_user_block = 26,
    et_user_drop = 27,
    et_etc_transfer = 28,
};

// Appends a record for every event of a poll's answer ({"events": [...]}) whose type names a known
// group, in reply order; malformed events are logged and skipped.
NORVANEAPI_EXPORT void ReadServerEvents(const QJsonObject& answer, QVector<get_events_Ret::Event*>& events);
