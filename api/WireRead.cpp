#include "WireRead.h"

#include "Norvaneapi.h"

#include <QVariant>

namespace wire {

quint64 id(const QJsonValue& value)
{
    // Only a number or a decimal text is an id; a JSON true is no 1.
    return value.isDouble() || value.isString() ? value.toVariant().toULongLong() : 0;
}

bool flag(const QJsonValue& value)
{
    return value.isDouble() && value.toDouble() == 1.0;
}

QVector<quint64> ids(const QJsonValue& value)
{
    const QJsonArray items = value.toArray();
    QVector<quint64> out;
    out.reserve(items.size());
    for (const QJsonValue& item : items)
        out.append(id(item));
    return out;
}

bool shortened(const QString& text, qint64 len)
{
    return text.toUcs4().size() != len;
}

void read(const QJsonObject& object, thumbnail_info& out)
{
    out.host = text(object["host"]);
    out.path = text(object["path"]);
    out.width = integer(object["width"]);
    out.height = integer(object["height"]);
}

int fileType(const QJsonValue& value)
{
    const QString type = text(value);
    if (type == QLatin1String("normal"))
        return 1;
    if (type == QLatin1String("image"))
        return 2;
    if (type == QLatin1String("video"))
        return 3;
    return 0;
}

void readThumbnail(const QJsonValue& value, thumbnail_info& out)
{
    const QJsonObject thumbnail = value.toObject();
    if (!thumbnail.isEmpty())
        read(thumbnail, out);
}

void readFileCore(const QJsonObject& object, file_info& out)
{
    out.id = text(object["id"]);
    const QJsonValue owner = object["owner"];
    out.owner = owner.isNull() || owner.isUndefined() ? kAllOnesId : id(owner);
    out.type = fileType(object["type"]);
    out.name = text(object["name"]);
    out.size = id(object["size"]);
    readThumbnail(object["thumbnail"], out.thumbnail);
}

void read(const QJsonObject& object, file_info& out)
{
    readFileCore(object, out);
    out.created = id(object["created"]);
}

void read(const QJsonObject& object, feed_info& out)
{
    out.feed = id(object["feed"]);
    out.type = integer(object["type"]);
    out.user = id(object["user"]);
    out.push = flag(object["push"]);
    readText(object, out);
    out.removable = flag(object["removable"]);
    out.watch = flag(object["watch"]);
    out.liked = flag(object["liked"]);
    out.tagfeeds = text(object["tagfeeds"]);
    out.tagusers = text(object["tagusers"]);
    out.replycount = integer(object["replycount"]);
    out.likecount = integer(object["likecount"]);
    out.filecount = integer(object["filecount"]);
    out.mediacount = integer(object["mediacount"]);
    out.feedgroup = id(object["feedgroup"]);
    out.groupname = text(object["groupname"]);
    out.team = id(object["team"]);
    out.created = id(object["created"]);
    out.files = array<file_info>(object["files"]);
    for (file_info& file : out.files)
        file.feed = out.feed;
}

void read(const QJsonObject& object, tag_feed_info& out)
{
    out.feedgroup = id(object["feedgroup"]); // a missing group reads 0, not "no group"
    out.groupname = text(object["groupname"]);
    out.feed = id(object["feed"]);
    out.user = id(object["user"]);
    readText(object, out);
}

void read(const QJsonObject& object, tag_user_info& out)
{
    out.joined = flag(object["joined"]);
    out.user = id(object["user"]);
    out.name = text(object["name"]);
}

void read(const QJsonObject& object, relay_info& out)
{
    out.remoteip = text(object["remoteip"]);
    out.clientip = text(object["clientip"]);
}

} // namespace wire

void Norvaneapi::LoadStorageFolders(QVector<folder_info>& out, const QJsonObject& object)
{
    for (const QJsonValue& item : object["folders"].toArray()) {
        const QJsonObject element = item.toObject();
        if (element.isEmpty())
            continue;
        folder_info folder;
        folder.id = wire::text(element["id"]);
        folder.name = wire::text(element["name"]);
        folder.type = 4;
        LoadStorageFolders(folder.folders, element);
        out.append(std::move(folder));
    }
}
