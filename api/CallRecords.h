#pragma once

#include "ItemRecords.h"

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QRect>
#include <QVariantMap>

class QWidget;

// The argument (_Arg) and result (_Ret) record of every asynchronous call, named after the call.
// An argument record starts with the common header, so that a re-issue can send it again as it
// is. A result record holds its result members and, last, the copy of the argument it was sent with.

struct NORVANEAPI_EXPORT common_Arg
{
    QString url;   // the full URL of the request (the thumbnail calls: the address to fetch)
    int retry = 0; // raised in the result's copy at every issue
};

// The paging fields of the list calls: how many rows, and the row the page continues from; the
// calls with a direction also carry its mode.
template<class Count>
struct anchored_page_Arg : common_Arg
{
    Count count = 0;
    quint64 anchor = 0;
};
struct NORVANEAPI_EXPORT moded_page_Arg : anchored_page_Arg<int>
{
    int mode = -1;
};
// The paging fields of the storage lists: how many rows, from which offset.
struct NORVANEAPI_EXPORT offset_page_Arg : common_Arg
{
    quint32 count = 0;
    quint32 offset = 0;
};

struct NORVANEAPI_EXPORT common_Ret
{
    virtual ~common_Ret();
    common_Ret() = default;
    common_Ret(const common_Ret&) = delete;
    common_Ret& operator=(const common_Ret&) = delete;

    int code = 0;          // result code, 0 on success
    bool timedOut = false; // the request's own timer ended it
};

// ---- delete_*

struct NORVANEAPI_EXPORT delete_events_Arg : common_Arg
{
    int spare = 0;
};
struct NORVANEAPI_EXPORT delete_events_Ret : common_Ret
{
    delete_events_Arg arg;
};

struct NORVANEAPI_EXPORT delete_feed_Arg : common_Arg
{
    quint64 feed = 0;
};
struct NORVANEAPI_EXPORT delete_feed_Ret : common_Ret
{
    delete_feed_Arg arg;
};

struct NORVANEAPI_EXPORT delete_feed_like_Arg : common_Arg
{
    quint64 feed = 0;
};
struct NORVANEAPI_EXPORT delete_feed_like_Ret : common_Ret
{
    delete_feed_like_Arg arg;
};

struct NORVANEAPI_EXPORT delete_feed_reply_Arg : common_Arg
{
    quint64 reply = 0;
};
struct NORVANEAPI_EXPORT delete_feed_reply_Ret : common_Ret
{
    delete_feed_reply_Arg arg;
};

struct NORVANEAPI_EXPORT delete_feedgroup_user_Arg : common_Arg
{
    quint64 feedgroup = 0;
    quint64 user = 0;
};
struct NORVANEAPI_EXPORT delete_feedgroup_user_Ret : common_Ret
{
    delete_feedgroup_user_Arg arg;
};

struct NORVANEAPI_EXPORT delete_feedgroup_user_prepare_Arg : common_Arg
{
    quint64 feedgroup = 0;
};
struct NORVANEAPI_EXPORT delete_feedgroup_user_prepare_Ret : common_Ret
{
    int membertype = 1;
    bool needadmin = false;
    bool removegroup = false;
    delete_feedgroup_user_prepare_Arg arg;
};

struct NORVANEAPI_EXPORT delete_inform_feeds_Arg : common_Arg
{
    bool watch = false;
    quint64 noti = 0;
    int read = -1;
};
struct NORVANEAPI_EXPORT delete_inform_feeds_Ret : common_Ret
{
    delete_inform_feeds_Arg arg;
};

struct NORVANEAPI_EXPORT delete_relay_Arg : common_Arg
{
    QString relaykey;
};
struct NORVANEAPI_EXPORT delete_relay_Ret : common_Ret
{
    delete_relay_Arg arg;
};

struct NORVANEAPI_EXPORT delete_room_Arg : common_Arg
{
    quint64 room = 0;
    QString name;
};
struct NORVANEAPI_EXPORT delete_room_Ret : common_Ret
{
    delete_room_Arg arg;
};

struct NORVANEAPI_EXPORT delete_user_team_Arg : common_Arg
{
    quint64 team = 0;
};
struct NORVANEAPI_EXPORT delete_user_team_Ret : common_Ret
{
    delete_user_team_Arg arg;
};

// ---- get_config_*

struct NORVANEAPI_EXPORT get_config_edge_Arg : common_Arg
{
};
struct NORVANEAPI_EXPORT get_config_edge_Ret : common_Ret
{
    QString version;
    int room_max_usercount = 0;
    int room_name_usercount = 0;
    get_config_edge_Arg arg;
};

struct NORVANEAPI_EXPORT get_config_event_Arg : common_Arg
{
};
struct NORVANEAPI_EXPORT get_config_event_Ret : common_Ret
{
    QString version;
    int lp_idle_time = 0;
    int lp_wait_timeout = 0;
    get_config_event_Arg arg;
};

// ---- get_feed*

struct NORVANEAPI_EXPORT get_feed_Arg : common_Arg
{
    quint64 feed = 0;
    int filecount = 0;
    int filetype = -1;
    int replycount = 0;
    int likecount = 0;
    int fileall = -1;
    int replyall = -1;
    int likeall = -1;
};
struct NORVANEAPI_EXPORT get_feed_Ret : common_Ret
{
    feed_info feed;
    QVector<reply_info> replies;
    QVector<like_info> likes;
    get_feed_Arg arg;
};

struct NORVANEAPI_EXPORT get_feed_files_Arg : anchored_page_Arg<int>
{
    quint64 feed = 0;
    QString spare;
};
struct NORVANEAPI_EXPORT get_feed_files_Ret : common_Ret
{
    QVector<file_info> files;
    get_feed_files_Arg arg;
};

struct NORVANEAPI_EXPORT get_feed_likes_Arg : anchored_page_Arg<int>
{
    quint64 feed = 0;
};
struct NORVANEAPI_EXPORT get_feed_likes_Ret : common_Ret
{
    int cnt = 0;
    bool liked = false;
    QVector<like_info> users;
    get_feed_likes_Arg arg;
};

struct NORVANEAPI_EXPORT get_feed_markup_Arg : common_Arg
{
    quint64 feed = 0;
};
struct NORVANEAPI_EXPORT get_feed_markup_Ret : common_Ret
{
    QString markup;
    get_feed_markup_Arg arg;
};

struct NORVANEAPI_EXPORT get_feed_replies_Arg : moded_page_Arg
{
    quint64 feed = 0;
    bool spare = false;
};
struct NORVANEAPI_EXPORT get_feed_replies_Ret : common_Ret
{
    QVector<reply_info> replies;
    get_feed_replies_Arg arg;
};

struct NORVANEAPI_EXPORT get_feed_replies_count_Arg : common_Arg
{
    quint64 feed = 0;
    quint64 reply = 0;
};
struct NORVANEAPI_EXPORT get_feed_replies_count_Ret : common_Ret
{
    int cnt = 0;
    get_feed_replies_count_Arg arg;
};

struct NORVANEAPI_EXPORT get_feed_reply_summary_Arg : common_Arg
{
    quint64 feed = 0;
    quint64 reply = 0;
    bool spare1 = false;
    int spare2 = 0;
};
struct NORVANEAPI_EXPORT get_feed_reply_summary_Ret : common_Ret, shortened_text<quint32>
{
    quint64 user = 0;
    bool joined = false;
    quint64 feeduser = 0;
    quint64 feedgroup = 0;
    QString groupname;
    quint64 team = 0;
    quint64 created = 0;
    get_feed_reply_summary_Arg arg;
};

struct NORVANEAPI_EXPORT get_feed_search_Arg : anchored_page_Arg<quint32>
{
    quint64 team = 0;
    QString keyword;
    quint64 group = 0;
    quint64 user = 0;
};
struct NORVANEAPI_EXPORT get_feed_search_Ret : common_Ret
{
    QVector<feed_search_info> feeds;
    get_feed_search_Arg arg;
};

struct NORVANEAPI_EXPORT get_feed_summary_Arg : common_Arg
{
    quint64 feed = 0;
    bool flag = false;
    int spare1 = 0;
    quint64 spare2 = 0;
    quint64 spare3 = 0;
};
struct NORVANEAPI_EXPORT get_feed_summary_Ret : common_Ret, shortened_text<quint32>
{
    quint64 team = 0;
    quint64 feedgroup = 0;
    QString groupname;
    quint64 user = 0;
    int type = 0;
    bool push = false;
    bool watch = false;
    quint64 created = 0;
    get_feed_summary_Arg arg;
};

// ---- get_feedgroup*

struct NORVANEAPI_EXPORT get_feedgroup_Arg : common_Arg
{
    quint64 feedgroup = 0;
};
struct NORVANEAPI_EXPORT get_feedgroup_Ret : common_Ret
{
    feedgroups_info info;
    quint32 usercount = 0;
    int membertype = 1;
    bool remove = false;
    bool replywrite = false;
    bool replyremove = false;
    get_feedgroup_Arg arg;
};

struct NORVANEAPI_EXPORT get_feedgroup_base_Arg : common_Arg
{
    quint64 feedgroup = 0;
};
struct NORVANEAPI_EXPORT get_feedgroup_base_Ret : common_Ret
{
    QString groupname;
    bool watchfeed = false;
    int write = 0;
    int remove = 0;
    int replywrite = 0;
    int replyremove = 0;
    int alerttype = 0;
    bool alertfeed = false;
    bool alertreply = false;
    thumbnail_info thumbnail;
    get_feedgroup_base_Arg arg;
};

struct NORVANEAPI_EXPORT get_feedgroup_files_Arg : anchored_page_Arg<int>
{
    quint64 feedgroup = 0;
    QString type;
    QString order;
    int reverse = -1;
    int own = -1;
};
struct NORVANEAPI_EXPORT get_feedgroup_files_Ret : common_Ret
{
    int cnt = 0;
    QVector<file_info> files;
    get_feedgroup_files_Arg arg;
};

struct NORVANEAPI_EXPORT get_feedgroup_users_Arg : common_Arg
{
    quint64 feedgroup = 0;
    int membertype = -1; // never sent
};
struct NORVANEAPI_EXPORT get_feedgroup_users_Ret : common_Ret
{
    QVector<feedgroup_user_info> users;
    get_feedgroup_users_Arg arg;
};

struct NORVANEAPI_EXPORT get_feedgroups_Arg : common_Arg
{
    quint64 team = 0;
    QString spare1;
    quint64 spare2 = 0;
    quint64 spare3 = 0;
};
struct NORVANEAPI_EXPORT get_feedgroups_Ret : common_Ret
{
    QVector<feedgroups_info> feedgroups;
    get_feedgroups_Arg arg;
};

struct NORVANEAPI_EXPORT get_feedgroups_star_Arg : common_Arg
{
    quint64 team = 0;
};
struct NORVANEAPI_EXPORT get_feedgroups_star_Ret : common_Ret
{
    QVector<quint64> feedgroups;
    get_feedgroups_star_Arg arg;
};

struct NORVANEAPI_EXPORT get_feeds_Arg : moded_page_Arg
{
    quint64 team = 0;
    quint64 group = 0;
    quint64 user = 0;
    int filecount = 0;
    QString filetype;
};
struct NORVANEAPI_EXPORT get_feeds_Ret : common_Ret
{
    QVector<feed_info> feeds;
    get_feeds_Arg arg;
};

// ---- get_file, get_inform_feeds, get_message*

struct NORVANEAPI_EXPORT get_file_Arg : common_Arg
{
    quint64 team = 0;
    QString id;
    quint64 msg = 0;
    quint64 feed = 0;
    QString path;
    file_info file;
};
struct NORVANEAPI_EXPORT get_file_Ret : common_Ret
{
    get_file_Arg arg;
};

struct NORVANEAPI_EXPORT get_inform_feeds_Arg : moded_page_Arg
{
    bool watch = false;
    bool spare = true;
};
struct NORVANEAPI_EXPORT get_inform_feeds_Ret : common_Ret
{
    QVector<noti_info> notis;
    get_inform_feeds_Arg arg;
};

struct NORVANEAPI_EXPORT get_message_Arg : common_Arg
{
    quint64 room = 0;
    quint64 msg = 0;
    quint64 team = 0; // not sent
};
struct NORVANEAPI_EXPORT get_message_Ret : common_Ret
{
    QString body;
    get_message_Arg arg;
};

struct NORVANEAPI_EXPORT get_message_search_Arg : anchored_page_Arg<quint32>
{
    quint64 team = 0;
    QString keyword;
    int type = -1;
    quint64 room = 0;
    quint64 user = 0;
    bool spare = false;
};
struct NORVANEAPI_EXPORT get_message_search_Ret : common_Ret
{
    QVector<msg_search_info> msgs;
    get_message_search_Arg arg;
};

struct NORVANEAPI_EXPORT get_messages_Arg : moded_page_Arg
{
    quint64 room = 0;
    quint64 team = 0;
};
struct NORVANEAPI_EXPORT get_messages_Ret : common_Ret
{
    QVector<msg_info> msgs;
    get_messages_Arg arg;
};

struct NORVANEAPI_EXPORT get_messages_status_Arg : common_Arg
{
    quint64 room = 0;
    bool read = false;
};
struct NORVANEAPI_EXPORT get_messages_status_Ret : common_Ret
{
    QVector<msg_count_info> counts;
    get_messages_status_Arg arg;
};

// ---- get_news, get_relay_user, get_room*, get_server, get_sso_token

struct NORVANEAPI_EXPORT get_news_Arg : common_Arg
{
    quint32 selector = 0;
};
struct NORVANEAPI_EXPORT get_news_Ret : common_Ret
{
    quint32 newsgroup = 0;
    quint32 chat = 0;
    quint32 informfeed = 0;
    quint32 informwatch = 0;
    get_news_Arg arg;
};

struct NORVANEAPI_EXPORT get_relay_user_Arg : common_Arg
{
    QString relaykey;
};
struct NORVANEAPI_EXPORT get_relay_user_Ret : common_Ret
{
    quint64 team = 0;
    quint64 user = 0;
    QString remoteip;
    QString clientip;
    QString relayhost;
    get_relay_user_Arg arg;
};

struct NORVANEAPI_EXPORT get_room_Arg : common_Arg
{
    quint64 room = 0;
};
struct NORVANEAPI_EXPORT get_room_Ret : common_Ret
{
    room_info room;
    get_room_Arg arg;
};

struct NORVANEAPI_EXPORT get_room_files_Arg : anchored_page_Arg<int>
{
    quint64 room = 0;
    QString type;
    QString order;
    int reverse = -1;
    int own = -1;
    quint64 msg = 0;
    file_info file;
};
struct NORVANEAPI_EXPORT get_room_files_Ret : common_Ret
{
    int cnt = 0;
    QVector<file_info> files;
    get_room_files_Arg arg;
};

struct NORVANEAPI_EXPORT get_rooms_Arg : common_Arg
{
    quint64 team = 0;
    int type = -1;
};
struct NORVANEAPI_EXPORT get_rooms_Ret : common_Ret
{
    QVector<room_info> rooms;
    get_rooms_Arg arg;
};

struct NORVANEAPI_EXPORT get_server_Arg : common_Arg
{
    QString email;
};
struct NORVANEAPI_EXPORT get_server_Ret : common_Ret
{
    QVector<server_group_info> groups;
    get_server_Arg arg;
};

struct NORVANEAPI_EXPORT get_sso_token_Arg : common_Arg
{
    int spare1 = 0;
    int spare2 = 0;
};
struct NORVANEAPI_EXPORT get_sso_token_Ret : common_Ret
{
    QString sso_token;
    get_sso_token_Arg arg;
};

// ---- get_storage*

struct NORVANEAPI_EXPORT get_storage_Arg : common_Arg
{
    quint64 team = 0;
    int folders = -1;
};
struct NORVANEAPI_EXPORT get_storage_Ret : common_Ret
{
    quint64 usesize = 0;
    quint64 trashsize = 0;
    quint64 chatsize = 0;
    quint64 feedsize = 0;
    quint64 imagesize = 0;
    quint64 videosize = 0;
    QVector<folder_info> folders;
    get_storage_Arg arg;
};

struct NORVANEAPI_EXPORT get_storage_files_Arg : offset_page_Arg
{
    quint64 team = 0;
    QString parent;
    QString type;
    QString order;
    int reverse = -1;
    quint64 spare1 = 0;
    bool spare2 = false;
};
struct NORVANEAPI_EXPORT get_storage_files_Ret : common_Ret
{
    int cnt = 0;
    QVector<file_info> files;
    get_storage_files_Arg arg;
};

struct NORVANEAPI_EXPORT get_storage_stash_Arg : offset_page_Arg
{
    quint64 team = 0;
    QString order;
    int reverse = -1;
    quint64 owner = 0;
    bool spare = false;
};
struct NORVANEAPI_EXPORT get_storage_stash_Ret : common_Ret
{
    int cnt = 0;
    QVector<file_info> files;
    get_storage_stash_Arg arg;
};

// ---- get_tag_*, get_team*, get_thumb_*, get_token

struct NORVANEAPI_EXPORT get_tag_feeds_Arg : anchored_page_Arg<int>
{
    quint64 team = 0;
    quint64 tag = 0;
    QRect rect; // where the caller shows its pop-up; not sent
};
struct NORVANEAPI_EXPORT get_tag_feeds_Ret : common_Ret
{
    QVector<tag_feed_info> feeds;
    get_tag_feeds_Arg arg;
};

struct NORVANEAPI_EXPORT get_tag_users_Arg : anchored_page_Arg<int>
{
    quint64 team = 0;
    QString keyword;
    QRect rect; // not sent
};
struct NORVANEAPI_EXPORT get_tag_users_Ret : common_Ret
{
    QVector<tag_user_info> users;
    get_tag_users_Arg arg;
};

struct NORVANEAPI_EXPORT get_team_all_Arg : common_Arg
{
    quint64 team = 0;
};
struct NORVANEAPI_EXPORT get_team_all_Ret : common_Ret
{
    QJsonObject reply; // the whole reply object, as parsed
    // The reply as a variant map, made only when asked for: the conversion and its freeing cost
    // more than reading a large team's members from the parsed object.
    QVariantMap all() const;
    get_team_all_Arg arg;
};

struct NORVANEAPI_EXPORT get_team_change_Arg : common_Arg
{
    quint64 team = 0;
    quint64 time = 0;
};
struct NORVANEAPI_EXPORT get_team_change_Ret : common_Ret
{
    quint64 index = 0;
    QString name;
    quint64 time = 0;
    QVector<user_team_info> department;
    QVector<user_info> users;
    QVector<quint64> spare;
    get_team_change_Arg arg;
};

struct NORVANEAPI_EXPORT get_teams_Arg : common_Arg
{
    bool spare1 = false;
    bool spare2 = false;
};
struct NORVANEAPI_EXPORT get_teams_Ret : common_Ret
{
    QVector<team_info> teams;
    get_teams_Arg arg;
};

struct NORVANEAPI_EXPORT get_thumb_file_Arg : common_Arg
{
    quint64 spare = 0;
    file_info file;
};
struct NORVANEAPI_EXPORT get_thumb_file_Ret : common_Ret
{
    QByteArray image;
    get_thumb_file_Arg arg;
};

// The caller's values travel unsent to the result; the pixmap pool keeps the member's index in
// spare2 and the widget to repaint in spare3, which forgets a widget destroyed meanwhile.
struct NORVANEAPI_EXPORT get_thumb_profile_Arg : common_Arg
{
    quint64 spare1 = 0;
    quint64 spare2 = 0;
    QPointer<QWidget> spare3;
};
struct NORVANEAPI_EXPORT get_thumb_profile_Ret : common_Ret
{
    QByteArray image;
    get_thumb_profile_Arg arg;
};

struct NORVANEAPI_EXPORT get_token_Arg : common_Arg
{
};
struct NORVANEAPI_EXPORT get_token_Ret : common_Ret
{
    quint64 userIdx = 0;
    quint64 expires_in = 0;
    get_token_Arg arg;
};

// ---- get_user*

struct NORVANEAPI_EXPORT get_user_Arg : common_Arg
{
};
struct NORVANEAPI_EXPORT get_user_Ret : common_Ret
{
    QVector<user_info> users; // the member first, then one team-profile entry per team
    get_user_Arg arg;
};

struct NORVANEAPI_EXPORT get_user_bookmark_Arg : common_Arg
{
};
struct NORVANEAPI_EXPORT get_user_bookmark_Ret : common_Ret
{
    QVector<bookmark_info> bookmarks;
    get_user_bookmark_Arg arg;
};

struct NORVANEAPI_EXPORT get_user_pcstatus_team_Arg : common_Arg
{
    quint64 team = 0;
    QVector<quint64> users;
};
struct NORVANEAPI_EXPORT get_user_pcstatus_team_Ret : common_Ret
{
    quint64 team_index = 0;
    QVariantMap users; // member id as decimal text -> presence value
    quint64 time = 0;
    get_user_pcstatus_team_Arg arg;
};

struct NORVANEAPI_EXPORT get_user_pcstatus_team_change_Arg : common_Arg
{
    quint64 team = 0;
    quint64 time = 0;
    QString pc;
};
struct NORVANEAPI_EXPORT get_user_pcstatus_team_change_Ret : common_Ret
{
    quint64 team_index = 0;
    QVariantMap users;
    quint64 time = 0;
    get_user_pcstatus_team_change_Arg arg;
};

struct NORVANEAPI_EXPORT get_user_team_Arg : common_Arg
{
    quint64 team = 0;
    quint64 user = 0;
    QString spare;
};
struct NORVANEAPI_EXPORT get_user_team_Ret : common_Ret
{
    user_info user;
    get_user_team_Arg arg;
};

// ---- post_*

struct NORVANEAPI_EXPORT post_feed_Arg : common_Arg
{
    quint64 team = 0;
    quint64 feedgroup = 0;
    int type = 1;
    QString content;
    QVector<quint64> tagusers;
    QVector<quint64> tagfeeds;
    QStringList ids;
    bool push = false;
};
struct NORVANEAPI_EXPORT post_feed_Ret : common_Ret
{
    quint64 feed = 0;
    post_feed_Arg arg;
};

struct NORVANEAPI_EXPORT post_feed_like_Arg : common_Arg
{
    quint64 feed = 0;
};
struct NORVANEAPI_EXPORT post_feed_like_Ret : common_Ret
{
    post_feed_like_Arg arg;
};

struct NORVANEAPI_EXPORT post_feed_reply_Arg : common_Arg
{
    quint64 spare = 0;
    quint64 feed = 0;
    QString content;
    QVector<quint64> tagusers;
    QVector<quint64> tagfeeds;
};
struct NORVANEAPI_EXPORT post_feed_reply_Ret : common_Ret
{
    quint64 reply = 0;
    post_feed_reply_Arg arg;
};

struct NORVANEAPI_EXPORT post_feedgroup_Arg : common_Arg
{
    quint64 team = 0;
    QString name;
    QVector<quint64> users;
    QString coverimage;
};
struct NORVANEAPI_EXPORT post_feedgroup_Ret : common_Ret
{
    quint64 feedgroup = 0;
    QVector<quint64> invalid_users;
    post_feedgroup_Arg arg;
};

struct NORVANEAPI_EXPORT post_feedgroup_join_Arg : common_Arg
{
    quint64 feedgroup = 0;
    QVector<quint64> users;
    int spare = 0;
};
struct NORVANEAPI_EXPORT post_feedgroup_join_Ret : common_Ret
{
    QVector<quint64> invalid_users;
    post_feedgroup_join_Arg arg;
};

struct NORVANEAPI_EXPORT post_files_Arg : common_Arg
{
    quint64 team = 0;
    QString folder;
    int stash = -1;
    QString path;
    quint64 spare = 0;
};
struct NORVANEAPI_EXPORT post_files_Ret : common_Ret
{
    QVector<file_info> files;
    post_files_Arg arg;
};

struct NORVANEAPI_EXPORT post_files_premium_Arg : post_files_Arg
{
};
struct NORVANEAPI_EXPORT post_files_premium_Ret : common_Ret
{
    QVector<file_info> files;
    post_files_premium_Arg arg;
};

struct NORVANEAPI_EXPORT post_message_Arg : common_Arg
{
    quint64 room = 0;
    int type = 0;
    QString content;
    QVector<quint64> tagfeeds;
    quint64 spare1 = 0;
    quint64 spare2 = 0;
};
struct NORVANEAPI_EXPORT post_message_Ret : common_Ret
{
    quint64 msg = 0;
    post_message_Arg arg;
};

struct NORVANEAPI_EXPORT post_relay_Arg : common_Arg
{
    quint64 team = 0;
    quint64 user = 0;
    QStringList spare;
};
struct NORVANEAPI_EXPORT post_relay_Ret : common_Ret
{
    QString relaykey;
    QString relayhost;
    QString remoteip;
    QString clientip;
    QVector<relay_info> others;
    post_relay_Arg arg;
};

struct NORVANEAPI_EXPORT post_room_Arg : common_Arg
{
    quint64 team = 0;
    QVector<quint64> users;
    QStringList spare1;
    QString spare2;
};
struct NORVANEAPI_EXPORT post_room_Ret : common_Ret
{
    quint64 room = 0;
    QVector<quint64> invalid_users;
    post_room_Arg arg;
};

struct NORVANEAPI_EXPORT post_room_join_Arg : common_Arg
{
    quint64 room = 0;
    QVector<quint64> users;
    quint64 spare1 = 0;
    QVector<quint64> spare2;
    int spare3 = 0;
};
struct NORVANEAPI_EXPORT post_room_join_Ret : common_Ret
{
    quint64 room = 0;
    QVector<quint64> invalid_users;
    post_room_join_Arg arg;
};

struct NORVANEAPI_EXPORT post_session_Arg : common_Arg
{
    QString username;
    QString password;
    QString client_id;
    QString client_secret;
};
struct NORVANEAPI_EXPORT post_session_Ret : common_Ret
{
    quint64 expires_in = 0;
    QString access_token;
    QString token_type;
    QString refresh_token;
    post_session_Arg arg;
};

struct NORVANEAPI_EXPORT post_storage_files_Arg : common_Arg
{
    quint64 team = 0;
    QString folder;
    quint64 room = 0;
    quint64 group = 0;
    QStringList ids;
    QVector<quint64> msgs;
    QVector<feed_info> feeds;
};
struct NORVANEAPI_EXPORT post_storage_files_Ret : common_Ret
{
    post_storage_files_Arg arg;
};

struct NORVANEAPI_EXPORT post_storage_folder_Arg : common_Arg
{
    quint64 team = 0;
    QString parent;
    QString name;
};
struct NORVANEAPI_EXPORT post_storage_folder_Ret : common_Ret
{
    QString id;
    post_storage_folder_Arg arg;
};

struct NORVANEAPI_EXPORT post_token_Arg : common_Arg
{
    QString spare;
    QString refresh_token;
};
struct NORVANEAPI_EXPORT post_token_Ret : common_Ret
{
    quint64 expires_in = 0;
    QString access_token;
    QString token_type;
    QString refresh_token;
    post_token_Arg arg;
};

// ---- put_*

struct NORVANEAPI_EXPORT put_events_Arg : common_Arg
{
    int state = 0;
    bool flag = false; // not sent
};
struct NORVANEAPI_EXPORT put_events_Ret : common_Ret
{
    int state = 0;
    put_events_Arg arg;
};

struct NORVANEAPI_EXPORT put_feed_Arg : common_Arg
{
    quint64 spare = 0;
    quint64 feed = 0;
    int type = 1;
    QString content;
    QStringList ids;
    QVector<quint64> tagusers;
    QVector<quint64> tagfeeds;
    quint64 feedgroup = 0;
};
struct NORVANEAPI_EXPORT put_feed_Ret : common_Ret
{
    put_feed_Arg arg;
};

struct NORVANEAPI_EXPORT put_feed_reply_Arg : common_Arg
{
    quint64 reply = 0;
    QString content;
    QVector<quint64> tagusers;
    QVector<quint64> tagfeeds;
};
struct NORVANEAPI_EXPORT put_feed_reply_Ret : common_Ret
{
    put_feed_reply_Arg arg;
};

struct NORVANEAPI_EXPORT put_feed_watch_Arg : common_Arg
{
    quint64 feed = 0;
    bool watch = false;
};
struct NORVANEAPI_EXPORT put_feed_watch_Ret : common_Ret
{
    put_feed_watch_Arg arg;
};

struct NORVANEAPI_EXPORT put_feedgroup_Arg : common_Arg
{
    quint64 feedgroup = 0;
    int watchfeed = -1;
    int alertfeed = -1;
    int alertreply = -1;
    int star = -1;
    quint64 spare1 = 0;
    int spare2 = 0;
    bool spare3 = false;
    bool spare4 = false;
};
struct NORVANEAPI_EXPORT put_feedgroup_Ret : common_Ret
{
    put_feedgroup_Arg arg;
};

struct NORVANEAPI_EXPORT put_feedgroup_admins_Arg : common_Arg
{
    quint64 feedgroup = 0;
    QVector<quint64> users;
};
struct NORVANEAPI_EXPORT put_feedgroup_admins_Ret : common_Ret
{
    put_feedgroup_admins_Arg arg;
};

struct NORVANEAPI_EXPORT put_feedgroup_base_Arg : common_Arg
{
    quint64 feedgroup = 0;
    QString name;
    int watchfeed = -1;
    int alerttype = 0;
    int alertfeed = -1;
    int alertreply = -1;
    int write = 0;
    int remove = 0;
    int replywrite = 0;
    int replyremove = 0;
    QString coverimage;
};
struct NORVANEAPI_EXPORT put_feedgroup_base_Ret : common_Ret
{
    put_feedgroup_base_Arg arg;
};

struct NORVANEAPI_EXPORT put_feedgroups_star_Arg : common_Arg
{
    QVector<quint64> feedgroups;
};
struct NORVANEAPI_EXPORT put_feedgroups_star_Ret : common_Ret
{
    put_feedgroups_star_Arg arg;
};

struct NORVANEAPI_EXPORT put_inform_feed_reset_Arg : common_Arg
{
    quint64 noti = 0;
};
struct NORVANEAPI_EXPORT put_inform_feed_reset_Ret : common_Ret
{
    put_inform_feed_reset_Arg arg;
};

struct NORVANEAPI_EXPORT put_room_Arg : common_Arg
{
    quint64 room = 0;
    QString name;
    int alert = -1;
};
struct NORVANEAPI_EXPORT put_room_Ret : common_Ret
{
    put_room_Arg arg;
};

struct NORVANEAPI_EXPORT put_user_Arg : common_Arg
{
    QString profile_image_name;
    QString profile_image_base64; // the picture in Base64, or "delete_image"
    QString birthday;
    QString message;
    QString phone;
    QString mobile;
    quint64 spare = 0;
};
struct NORVANEAPI_EXPORT put_user_Ret : common_Ret
{
    QString profile_image;
    QString birthday;
    bool is_lunar = false;
    QString message;
    QString mobile;
    QString phone;
    put_user_Arg arg;
};

struct NORVANEAPI_EXPORT put_user_bookmark_Arg : common_Arg
{
    QVector<bookmark_info> bookmarks;
};
struct NORVANEAPI_EXPORT put_user_bookmark_Ret : common_Ret
{
    put_user_bookmark_Arg arg;
};

struct NORVANEAPI_EXPORT put_user_pcstatus_Arg : common_Arg
{
    QString pc;
    quint64 spare1 = 0;
    int spare2 = 0;
};
struct NORVANEAPI_EXPORT put_user_pcstatus_Ret : common_Ret
{
    bool pcstatus = false;
    put_user_pcstatus_Arg arg;
};

struct NORVANEAPI_EXPORT put_user_team_Arg : common_Arg
{
    quint64 team = 0;
    QString profile_image_name;
    QString profile_image_base64;
    QString message;
    QString mobile;
    QString phone;
};
struct NORVANEAPI_EXPORT put_user_team_Ret : common_Ret
{
    QString profile_image;
    QString message;
    QString mobile;
    QString phone;
    put_user_team_Arg arg;
};
