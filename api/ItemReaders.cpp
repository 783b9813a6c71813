#include "ItemReaders.h"

#include <iterator>

namespace wire {

void read(const QJsonObject& o, reply_info& out)
{
    out.reply = id(o["reply"]);
    out.user = id(o["user"]);
    readText(o, out);
    out.removable = flag(o["removable"]);
    out.tagfeeds = text(o["tagfeeds"]);
    out.tagusers = text(o["tagusers"]);
    out.created = id(o["created"]);
}

void read(const QJsonObject& o, like_info& out)
{
    out.user = id(o["user"]);
    out.created = id(o["created"]);
}

void read(const QJsonObject& o, feed_search_info& out)
{
    out.feedgroup = id(o["feedgroup"]);
    out.groupname = text(o["groupname"]);
    out.feed = id(o["feed"]);
    out.user = id(o["user"]);
    readText(o, out);
    out.created = id(o["created"]);
}

void read(const QJsonObject& o, feedgroups_info& out)
{
    out.team = id(o["team"]);
    out.feedgroup = id(o["feedgroup"]);
    out.feedgroup2 = out.feedgroup;
    out.groupname = text(o["groupname"]);
    out.watchfeed = flag(o["watchfeed"]);
    out.writable = flag(o["writable"]);
    out.alerttype = integer(o["alerttype"]);
    out.alertfeed = flag(o["alertfeed"]);
    out.alertreply = flag(o["alertreply"]);
    out.star = flag(o["star"]);
    readThumbnail(o["thumbnail"], out.thumbnail);
}

void read(const QJsonObject& o, feedgroup_user_info& out)
{
    out.user = id(o["user"]);
    out.membertype = integer(o["membertype"]);
}

void read(const QJsonObject& o, noti_info& out)
{
    static const char* const kinds[] = {"feed", "reply", "like",  "tagfeed", "tagreply",
                                        "join", "exit",  "admin", "rename",  "watch"};
    out.team = id(o["team"]);
    out.feedgroup = id(o["feedgroup"]);
    out.groupname = text(o["groupname"]);
    out.noti = id(o["noti"]);
    const QString type = text(o["type"]);
    for (int i = 0; i < int(std::size(kinds)); ++i) {
        if (type == QLatin1String(kinds[i]))
            out.type = i;
    }
    out.status = integer(o["status"]);
    out.user = id(o["user"]);
    readText(o, out);
    out.joincount = integer(o["joincount"]);
    out.push = flag(o["push"]);
    out.feed = id(o["feed"]);
    out.feeduser = id(o["feeduser"]);
    out.feedlen = integer(o["feedlen"]);
    out.feedcontent = text(o["feedcontent"]);
    out.created = id(o["created"]);
}

void read(const QJsonObject& o, msg_info& out)
{
    out.msg = id(o["msg"]);
    out.user = id(o["user"]);
    out.type = integer(o["type"]);
    readText(o, out);
    out.tagfeeds = text(o["tagfeeds"]);
    out.created = id(o["created"]);
    out.users = ids(o["users"]);
    readAttachment(o["file"], out.msg, out.file);
}

void read(const QJsonObject& o, msg_search_info& out)
{
    out.room = id(o["room"]);
    out.type = integer(o["type"]);
    out.state = integer(o["state"]);
    out.name = text(o["name"]);
    out.msg = id(o["msg"]);
    out.user = id(o["user"]);
    readText(o, out);
    out.created = id(o["created"]);
}

void read(const QJsonObject& o, msg_count_info& out)
{
    out.cnt = uid32(o["cnt"]);
    out.msgstart = id(o["msgstart"]);
    out.msgend = id(o["msgend"]);
}

void read(const QJsonObject& o, room_info& out)
{
    out.team = id(o["team"]);
    out.roomtype = integer(o["roomtype"]);
    out.room = id(o["room"]);
    out.state = integer(o["state"]);
    out.alert = flag(o["alert"]);
    out.name = text(o["name"]);
    out.msgtype = integer(o["msgtype"]);
    out.msg = id(o["msg"]);
    out.user = id(o["user"]);
    readText(o, out);
    out.newcount = integer(o["newcount"]);
    out.newmsg = id(o["newmsg"]);
    out.users = ids(o["users"]);
    out.created = id(o["created"]);
    readAttachment(o["file"], out.msg, out.file);
}

void readSharedFile(const QJsonObject& o, file_info& out)
{
    read(o, out);
    out.msg = id(o["msg"]);
    out.user = id(o["user"]);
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
    out.id = text(o["id"]);
    out.type = text(o["type"]) == QLatin1String("folder") ? 4 : fileType(o["type"]);
    out.name = text(o["name"]);
    out.created = id(o["created"]);
    if (modified)
        out.modified = id(o["modified"]);
    out.size = id(o["size"]);
    out.feedcount = integer(o["feedcount"]);
    out.chatcount = integer(o["chatcount"]);
    readThumbnail(o["thumbnail"], out.thumbnail);
}

} // namespace wire
