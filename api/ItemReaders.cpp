#include "ItemReaders.h"

#include <iterator>

namespace wire {

namespace {

// The field tables, each in the order of its keys.

constexpr Field<reply_info> kReplyFields[] = {
    kContentField<reply_info>,
    field<reply_info, &reply_info::created, id>("created"),
    kLengthField<reply_info>,
    field<reply_info, &reply_info::removable, flag>("removable"),
    field<reply_info, &reply_info::reply, id>("reply"),
    textField<reply_info, &reply_info::tagfeeds>("tagfeeds"),
    textField<reply_info, &reply_info::tagusers>("tagusers"),
    field<reply_info, &reply_info::user, id>("user"),
};
static_assert(inKeyOrder(kReplyFields));

constexpr Field<msg_info> kMsgFields[] = {
    kContentField<msg_info>,
    field<msg_info, &msg_info::created, id>("created"),
    kAttachmentField<msg_info>,
    kLengthField<msg_info>,
    field<msg_info, &msg_info::msg, id>("msg"),
    textField<msg_info, &msg_info::tagfeeds>("tagfeeds"),
    field<msg_info, &msg_info::type, integer>("type"),
    field<msg_info, &msg_info::user, id>("user"),
    kUsersField<msg_info>,
};
static_assert(inKeyOrder(kMsgFields));

constexpr Field<room_info> kRoomFields[] = {
    field<room_info, &room_info::alert, flag>("alert"),
    kContentField<room_info>,
    field<room_info, &room_info::created, id>("created"),
    kAttachmentField<room_info>,
    kLengthField<room_info>,
    field<room_info, &room_info::msg, id>("msg"),
    field<room_info, &room_info::msgtype, integer>("msgtype"),
    textField<room_info, &room_info::name>("name"),
    field<room_info, &room_info::newcount, integer>("newcount"),
    field<room_info, &room_info::newmsg, id>("newmsg"),
    field<room_info, &room_info::room, id>("room"),
    field<room_info, &room_info::roomtype, integer>("roomtype"),
    field<room_info, &room_info::state, integer>("state"),
    field<room_info, &room_info::team, id>("team"),
    field<room_info, &room_info::user, id>("user"),
    kUsersField<room_info>,
};
static_assert(inKeyOrder(kRoomFields));

} // namespace

void read(const QJsonObject& o, reply_info& out)
{
    readFields(o, kReplyFields, out);
    finishText(out);
}

void read(const QJsonObject& o, like_info& out)
{
    out.user = id(o[QLatin1String("user")]);
    out.created = id(o[QLatin1String("created")]);
}

void read(const QJsonObject& o, feed_search_info& out)
{
    out.feedgroup = id(o[QLatin1String("feedgroup")]);
    out.groupname = text(o[QLatin1String("groupname")]);
    out.feed = id(o[QLatin1String("feed")]);
    out.user = id(o[QLatin1String("user")]);
    readText(o, out);
    out.created = id(o[QLatin1String("created")]);
}

void read(const QJsonObject& o, feedgroups_info& out)
{
    out.team = id(o[QLatin1String("team")]);
    out.feedgroup = id(o[QLatin1String("feedgroup")]);
    out.feedgroup2 = out.feedgroup;
    out.groupname = text(o[QLatin1String("groupname")]);
    out.watchfeed = flag(o[QLatin1String("watchfeed")]);
    out.writable = flag(o[QLatin1String("writable")]);
    out.alerttype = integer(o[QLatin1String("alerttype")]);
    out.alertfeed = flag(o[QLatin1String("alertfeed")]);
    out.alertreply = flag(o[QLatin1String("alertreply")]);
    out.star = flag(o[QLatin1String("star")]);
    readThumbnail(o[QLatin1String("thumbnail")], out.thumbnail);
}

void read(const QJsonObject& o, feedgroup_user_info& out)
{
    out.user = id(o[QLatin1String("user")]);
    out.membertype = integer(o[QLatin1String("membertype")]);
}

void read(const QJsonObject& o, noti_info& out)
{
    static const char* const kinds[] = {"feed", "reply", "like",  "tagfeed", "tagreply",
                                        "join", "exit",  "admin", "rename",  "watch"};
    out.team = id(o[QLatin1String("team")]);
    out.feedgroup = id(o[QLatin1String("feedgroup")]);
    out.groupname = text(o[QLatin1String("groupname")]);
    out.noti = id(o[QLatin1String("noti")]);
    const QString type = text(o[QLatin1String("type")]);
    for (int i = 0; i < int(std::size(kinds)); ++i) {
        if (type == QLatin1String(kinds[i]))
            out.type = i;
    }
    out.status = integer(o[QLatin1String("status")]);
    out.user = id(o[QLatin1String("user")]);
    readText(o, out);
    out.joincount = integer(o[QLatin1String("joincount")]);
    out.push = flag(o[QLatin1String("push")]);
    out.feed = id(o[QLatin1String("feed")]);
    out.feeduser = id(o[QLatin1String("feeduser")]);
    out.feedlen = integer(o[QLatin1String("feedlen")]);
    out.feedcontent = text(o[QLatin1String("feedcontent")]);
    out.created = id(o[QLatin1String("created")]);
}

void read(const QJsonObject& o, msg_info& out)
{
    readFields(o, kMsgFields, out);
    finishText(out);
    finishAttachment(out);
}

bool read(JsonBytes& in, msg_info& out)
{
    if (!readObject(in, kMsgFields, out))
        return false;
    finishText(out);
    finishAttachment(out);
    return true;
}

bool readPage(const QByteArray& body, QLatin1String key, QVector<msg_info>& out)
{
    return readList(body, key, out);
}

void read(const QJsonObject& o, msg_search_info& out)
{
    out.room = id(o[QLatin1String("room")]);
    out.type = integer(o[QLatin1String("type")]);
    out.state = integer(o[QLatin1String("state")]);
    out.name = text(o[QLatin1String("name")]);
    out.msg = id(o[QLatin1String("msg")]);
    out.user = id(o[QLatin1String("user")]);
    readText(o, out);
    out.created = id(o[QLatin1String("created")]);
}

void read(const QJsonObject& o, msg_count_info& out)
{
    out.cnt = uid32(o[QLatin1String("cnt")]);
    out.msgstart = id(o[QLatin1String("msgstart")]);
    out.msgend = id(o[QLatin1String("msgend")]);
}

void read(const QJsonObject& o, room_info& out)
{
    readFields(o, kRoomFields, out);
    finishText(out);
    finishAttachment(out);
}

bool read(JsonBytes& in, room_info& out)
{
    if (!readObject(in, kRoomFields, out))
        return false;
    finishText(out);
    finishAttachment(out);
    return true;
}

bool readPage(const QByteArray& body, QLatin1String key, QVector<room_info>& out)
{
    return readList(body, key, out);
}

void readSharedFile(const QJsonObject& o, file_info& out)
{
    read(o, out);
    out.msg = id(o[QLatin1String("msg")]);
    out.user = id(o[QLatin1String("user")]);
}

void readAttachment(const QJsonValue& value, quint64 msg, file_info& out)
{
    const QJsonObject o = value.toObject();
    if (o.isEmpty())
        return;
    out.msg = msg;
    readFileCore(o, out);
}

void readStorageEntry(const QJsonObject& o, bool modified, file_info& out)
{
    out.id = text(o[QLatin1String("id")]);
    out.type = text(o[QLatin1String("type")]) == QLatin1String("folder") ? 4 : fileType(o[QLatin1String("type")]);
    out.name = text(o[QLatin1String("name")]);
    out.created = id(o[QLatin1String("created")]);
    if (modified)
        out.modified = id(o[QLatin1String("modified")]);
    out.size = id(o[QLatin1String("size")]);
    out.feedcount = integer(o[QLatin1String("feedcount")]);
    out.chatcount = integer(o[QLatin1String("chatcount")]);
    readThumbnail(o[QLatin1String("thumbnail")], out.thumbnail);
}

} // namespace wire
