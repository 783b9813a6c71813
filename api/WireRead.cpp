#include "WireRead.h"

#include "Norvaneapi.h"

#include <QVariant>

#include <cmath>

namespace wire {

namespace {

// Whole numbers below 2^53 are exact as doubles: the variant conversion gives the same value.
constexpr double kExactDoubles = 9007199254740992.0;
// Up to 18 digits cannot overflow 64 bits.
constexpr int kSafeDigits = 18;

// A text of plain digits read as a number; false for any other text, which the variant reads.
bool plainDigits(const QString& text, quint64& out)
{
    if (text.isEmpty() || text.size() > kSafeDigits)
        return false;
    quint64 n = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        n = n * 10 + quint64(c.unicode() - '0');
    }
    out = n;
    return true;
}

qint64 codePoints(const QString& text)
{
    // As QString::toUcs4() counts, without building the copy: a valid surrogate pair is one code
    // point, a lone surrogate one too.
    qint64 count = text.size();
    const QChar* c = text.constData();
    const QChar* const end = c + text.size();
    for (; c + 1 < end; ++c) {
        if (c->isHighSurrogate() && (c + 1)->isLowSurrogate()) {
            --count;
            ++c;
        }
    }
    return count;
}

} // namespace

quint64 id(const QJsonValue& value)
{
    // Only a number or a decimal text is an id; a JSON true is no 1. The common forms are read
    // directly: a reply holds thousands of ids, and a variant for each costs more than the parse.
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (d >= 0 && d < kExactDoubles && d == std::floor(d))
            return quint64(d);
        return value.toVariant().toULongLong();
    }
    if (value.isString()) {
        const QString text = value.toString();
        quint64 n = 0;
        return plainDigits(text, n) ? n : QVariant(text).toULongLong();
    }
    return 0;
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
    return codePoints(text) != len;
}

void read(const QJsonObject& object, thumbnail_info& out)
{
    out.host = text(object[QLatin1String("host")]);
    out.path = text(object[QLatin1String("path")]);
    out.width = integer(object[QLatin1String("width")]);
    out.height = integer(object[QLatin1String("height")]);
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
    out.id = text(object[QLatin1String("id")]);
    const QJsonValue owner = object[QLatin1String("owner")];
    out.owner = owner.isNull() || owner.isUndefined() ? kAllOnesId : id(owner);
    out.type = fileType(object[QLatin1String("type")]);
    out.name = text(object[QLatin1String("name")]);
    out.size = id(object[QLatin1String("size")]);
    readThumbnail(object[QLatin1String("thumbnail")], out.thumbnail);
}

void read(const QJsonObject& object, file_info& out)
{
    readFileCore(object, out);
    out.created = id(object[QLatin1String("created")]);
}

void read(const QJsonObject& object, feed_info& out)
{
    out.feed = id(object[QLatin1String("feed")]);
    out.type = integer(object[QLatin1String("type")]);
    out.user = id(object[QLatin1String("user")]);
    out.push = flag(object[QLatin1String("push")]);
    readText(object, out);
    out.removable = flag(object[QLatin1String("removable")]);
    out.watch = flag(object[QLatin1String("watch")]);
    out.liked = flag(object[QLatin1String("liked")]);
    out.tagfeeds = text(object[QLatin1String("tagfeeds")]);
    out.tagusers = text(object[QLatin1String("tagusers")]);
    out.replycount = integer(object[QLatin1String("replycount")]);
    out.likecount = integer(object[QLatin1String("likecount")]);
    out.filecount = integer(object[QLatin1String("filecount")]);
    out.mediacount = integer(object[QLatin1String("mediacount")]);
    out.feedgroup = id(object[QLatin1String("feedgroup")]);
    out.groupname = text(object[QLatin1String("groupname")]);
    out.team = id(object[QLatin1String("team")]);
    out.created = id(object[QLatin1String("created")]);
    out.files = array<file_info>(object[QLatin1String("files")]);
    for (file_info& file : out.files)
        file.feed = out.feed;
}

void read(const QJsonObject& object, tag_feed_info& out)
{
    out.feedgroup = id(object[QLatin1String("feedgroup")]); // a missing group reads 0, not "no group"
    out.groupname = text(object[QLatin1String("groupname")]);
    out.feed = id(object[QLatin1String("feed")]);
    out.user = id(object[QLatin1String("user")]);
    readText(object, out);
}

void read(const QJsonObject& object, tag_user_info& out)
{
    out.joined = flag(object[QLatin1String("joined")]);
    out.user = id(object[QLatin1String("user")]);
    out.name = text(object[QLatin1String("name")]);
}

void read(const QJsonObject& object, relay_info& out)
{
    out.remoteip = text(object[QLatin1String("remoteip")]);
    out.clientip = text(object[QLatin1String("clientip")]);
}

} // namespace wire

void Norvaneapi::LoadStorageFolders(QVector<folder_info>& out, const QJsonObject& object)
{
    for (const QJsonValue& item : object[QLatin1String("folders")].toArray()) {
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
