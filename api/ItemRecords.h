#pragma once

#include "NorvaneapiGlobal.h"
#include "ServerInfo.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

// Value records in which the library hands service data to the windows. Ids and times are
// unsigned 64-bit; every record copies whole and owns no pointer.

constexpr quint64 kAllOnesId = ~quint64(0); // the unsigned form of -1: "no owner", "no group"

// The text block of a post, reply, message, room line or search hit as the service sends it: the
// length of the full text (an int or an unsigned 32-bit count, as each record has it), the text
// as delivered, and whether the delivered text is only the beginning.
template<class Length>
struct shortened_text
{
    Length len = 0;
    QString content;
    bool shortened = false;
};

struct NORVANEAPI_EXPORT thumbnail_info
{
    QString host;
    QString path;
    int width = 0;
    int height = 0;
};

// One stored file. Polymorphic only so that a folder_info may be destroyed through it.
class NORVANEAPI_EXPORT file_info
{
public:
    virtual ~file_info();
    file_info() = default;
    file_info(const file_info&) = default;
    file_info& operator=(const file_info&) = default;

    QString id;
    quint64 owner = kAllOnesId;
    int type = 0; // 1 normal, 2 image, 3 video, 4 folder
    QString name;
    quint64 size = 0;
    thumbnail_info thumbnail;
    quint64 created = 0;
    quint64 modified = 0;
    quint64 msg = 0;
    quint64 feed = 0;
    quint64 user = 0;
    int feedcount = 0;
    int chatcount = 0;
    QString spare;
};

// One folder of the member's cloud storage, with its sub-folders to any depth.
class NORVANEAPI_EXPORT folder_info : public file_info
{
public:
    ~folder_info() override;
    folder_info() = default;
    folder_info(const folder_info&) = default;
    folder_info& operator=(const folder_info&) = default;

    QVector<folder_info> folders;
};

struct NORVANEAPI_EXPORT feed_info : shortened_text<int>
{
    quint64 feed = 0;
    int type = 0;
    quint64 user = 0;
    bool push = false;
    bool removable = false;
    bool watch = false;
    bool liked = false;
    QString tagfeeds;
    QString tagusers;
    int replycount = 0;
    int likecount = 0;
    int filecount = 0;
    int mediacount = 0;
    quint64 feedgroup = 0;
    QString groupname;
    quint64 team = 0;
    quint64 created = 0;
    int readcount = 0;
    QVector<file_info> files;
};

struct NORVANEAPI_EXPORT reply_info : shortened_text<int>
{
    quint64 reply = 0;
    quint64 user = 0;
    bool removable = false;
    QString tagfeeds;
    QString tagusers;
    quint64 created = 0;
};

struct NORVANEAPI_EXPORT like_info
{
    quint64 user = 0;
    quint64 created = 0;
};

struct NORVANEAPI_EXPORT feed_search_info : shortened_text<quint32>
{
    quint64 feedgroup = 0;
    QString groupname;
    quint64 feed = 0;
    quint64 user = 0;
    quint64 created = 0;
    quint64 team = 0;
};

struct NORVANEAPI_EXPORT tag_feed_info : shortened_text<int>
{
    quint64 feedgroup = kAllOnesId;
    QString groupname;
    quint64 feed = 0;
    quint64 user = 0;
};

struct NORVANEAPI_EXPORT tag_user_info
{
    bool joined = false;
    quint64 user = 0;
    QString name;
};

struct NORVANEAPI_EXPORT feedgroups_info
{
    quint64 team = 0;
    bool writable = false;
    QString groupname;
    bool watchfeed = false;
    bool star = false;
    quint64 feedgroup = 0;
    quint64 feedgroup2 = 0;
    int alerttype = 0;
    bool alertfeed = false;
    bool alertreply = false;
    int spare = 0;
    thumbnail_info thumbnail;
};

struct NORVANEAPI_EXPORT feedgroup_user_info
{
    quint64 user = 0;
    int membertype = 1;
    QString spare1;
    QString spare2;
};

struct NORVANEAPI_EXPORT noti_info : shortened_text<int>
{
    quint64 noti = 0;
    int type = -1; // "feed" 0 .. "watch" 9
    int status = 0;
    quint64 user = 0;
    int joincount = 0;
    bool push = false;
    quint64 feed = 0;
    quint64 feeduser = 0;
    int feedlen = 0;
    QString feedcontent;
    quint64 feedgroup = 0;
    QString groupname;
    quint64 team = 0;
    quint64 created = 0;
};

struct NORVANEAPI_EXPORT msg_info : shortened_text<quint32>
{
    quint64 msg = 0;
    quint64 user = 0;
    int type = 0;
    QString tagfeeds;
    quint64 created = 0;
    file_info file;
    QVector<quint64> users;
    quint64 team = 0;
    quint64 room = 0;
};

struct NORVANEAPI_EXPORT msg_search_info : shortened_text<quint32>
{
    quint64 room = 0;
    int type = 0;
    int state = 0;
    QString name;
    quint64 msg = 0;
    quint64 user = 0;
    quint64 created = 0;
    quint64 team = 0;
};

struct NORVANEAPI_EXPORT msg_count_info
{
    quint32 cnt = 0;
    quint64 msgstart = 0;
    quint64 msgend = 0;
};

struct NORVANEAPI_EXPORT room_info : shortened_text<int>
{
    quint64 team = 0;
    quint64 room = 0;
    int roomtype = 0;
    int state = 1;
    bool alert = false;
    QString name;
    int msgtype = 0;
    quint64 msg = 0;
    quint64 user = 0;
    int newcount = 0;
    quint64 newmsg = 0;
    QVector<quint64> users;
    quint64 created = 0;
    file_info file;
};

// One department of a team; also a member's department inside user_info.
struct NORVANEAPI_EXPORT user_team_info
{
    quint64 index = 0;
    quint64 team = 0;
    QString team_name;
    QString name;
    quint64 parent = 0;
    quint64 spare = 0;
    bool is_delete = false;
};

// One member; also one member's profile in one team.
struct NORVANEAPI_EXPORT user_info
{
    quint64 index = 0;
    QString email;
    QString account;
    QString name;
    QString birthday;
    bool is_lunar = false;
    bool is_sms = false;
    bool is_emal = false;
    QString profile_image;
    QString message;
    QString mobile;
    quint64 team = 0;
    QString team_name;
    QString status;
    QStringList role;
    bool is_profile = false;
    QString phone;
    QString position;
    QString job_title;
    user_team_info department;
};

struct NORVANEAPI_EXPORT team_info
{
    int spare1 = 0;
    quint64 index = 0;
    QString name;
    QString invite_user;
    quint64 spare2 = 0;
    quint64 spare3 = 0;
    QString status;
    QString direct_url;
    int direct_width = 0;
    int direct_height = 0;
};

struct NORVANEAPI_EXPORT bookmark_user_info
{
    quint64 team_idx = 0;
    quint64 user_idx = 0;
};

struct NORVANEAPI_EXPORT bookmark_info
{
    QString path;
    QVector<bookmark_user_info> users;
};

struct NORVANEAPI_EXPORT relay_info
{
    QString remoteip;
    QString clientip;
};

struct NORVANEAPI_EXPORT server_group_info
{
    quint64 group_idx = 0;
    QString product = QStringLiteral("Norvane");
    QString check_start_date;
    QString check_end_date;
    QString check_message;
    server_info auth;
    server_info edge;
    server_info event;
    server_info file;
    QString email;
};

Q_DECLARE_METATYPE(file_info)
Q_DECLARE_METATYPE(msg_info)
Q_DECLARE_METATYPE(reply_info)
Q_DECLARE_METATYPE(feedgroups_info)
