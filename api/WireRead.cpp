/*
 * Turns the service's JSON into the program's structs, by two routes that must agree: from parsed
 * QJsonObject values, and straight from the bytes through JsonBytes. Both routes use the same
 * field tables, which pair a key with the member it fills, so a field added to a table is read by
 * either. Posts get a last step, finishFeed(), once their fields are in. Storage folders are
 * loaded separately, by recursion.
 */
#include "WireRead.h"

#include "ItemReaders.h"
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
    // The largest text let through, eighteen nines, is below 10^18 and far under the 64-bit limit
    // of about 1.8 * 10^19. An id of 19 or 20 digits takes the slower variant route.
    if (text.isEmpty() || text.size() > kSafeDigits)
        return false;
    quint64 n = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        // "407" gives 4, then 40, then 407. The result reaches out only after the last digit, so a
        // refused text leaves it untouched.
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
    // An "a" followed by one emoji has size 3; the pair at index 1 takes one off, which gives 2.
    // The loop stops one short of the end because it looks at the next unit as well.
    const QChar* c = text.constData();
    const QChar* const end = c + text.size();
    for (; c + 1 < end; ++c) {
        if (c->isHighSurrogate() && (c + 1)->isLowSurrogate()) {
            --count;
            // Steps over the low half, so that the next round starts after the pair.
            ++c;
        }
    }
    return count;
}

// The field tables, each in the order of its keys.

constexpr Field<thumbnail_info> kThumbnailFields[] = {
    field<thumbnail_info, &thumbnail_info::height, integer>("height"),
    textField<thumbnail_info, &thumbnail_info::host>("host"),
    textField<thumbnail_info, &thumbnail_info::path>("path"),
    field<thumbnail_info, &thumbnail_info::width, integer>("width"),
};
// A field put in out of key order stops the build here.
static_assert(inKeyOrder(kThumbnailFields));

// "owner": all ones when null or absent.
quint64 owner(const QJsonValue& value)
{
    // Absent and null must be told apart from a real 0 here, which id() alone would not do: it
    // reads both as 0.
    return value.isNull() || value.isUndefined() ? kAllOnesId : id(value);
}

// The file fields are named constants because two tables below use them; a change to one reaches
// both.
constexpr Field<file_info> kFileId = textField<file_info, &file_info::id>("id");
constexpr Field<file_info> kFileName = textField<file_info, &file_info::name>("name");
constexpr Field<file_info> kFileOwner = field<file_info, &file_info::owner, owner>("owner");
constexpr Field<file_info> kFileSize = field<file_info, &file_info::size, id>("size");
constexpr Field<file_info> kFileThumbnail = {
    fieldKey("thumbnail"), [](const QJsonValue& value, file_info& out) { readThumbnail(value, out.thumbnail); },
    [](JsonBytes& in, file_info& out) {
        // As readThumbnail: only a non-empty object fills the thumbnail.
        quint64 unread = 0;
        bool empty = true;
        // An empty object still counts as read, but readUnread() is then skipped and the thumbnail
        // keeps the values it had.
        if (!readMembers(in, kThumbnailFields, out.thumbnail, unread, empty))
            return false;
        if (!empty)
            readUnread(kThumbnailFields, unread, out.thumbnail);
        return true;
    }};
constexpr Field<file_info> kFileType = field<file_info, &file_info::type, fileType>("type");

// The full file table without "created", for the readers of file entries that leave that time
// alone.
constexpr Field<file_info> kFileCoreFields[] = {kFileId, kFileName, kFileOwner, kFileSize, kFileThumbnail, kFileType};
static_assert(inKeyOrder(kFileCoreFields));
constexpr Field<file_info> kFileFields[] = {
    field<file_info, &file_info::created, id>("created"),
    kFileId,
    kFileName,
    kFileOwner,
    kFileSize,
    kFileThumbnail,
    kFileType,
};
static_assert(inKeyOrder(kFileFields));

constexpr Field<feed_info> kFeedFields[] = {
    kContentField<feed_info>,
    field<feed_info, &feed_info::created, id>("created"),
    field<feed_info, &feed_info::feed, id>("feed"),
    field<feed_info, &feed_info::feedgroup, id>("feedgroup"),
    field<feed_info, &feed_info::filecount, integer>("filecount"),
    {fieldKey("files"), [](const QJsonValue& value, feed_info& out) { out.files = array<file_info>(value); },
     [](JsonBytes& in, feed_info& out) { return array(in, out.files); }},
    textField<feed_info, &feed_info::groupname>("groupname"),
    kLengthField<feed_info>,
    field<feed_info, &feed_info::likecount, integer>("likecount"),
    field<feed_info, &feed_info::liked, flag>("liked"),
    field<feed_info, &feed_info::mediacount, integer>("mediacount"),
    field<feed_info, &feed_info::push, flag>("push"),
    field<feed_info, &feed_info::removable, flag>("removable"),
    field<feed_info, &feed_info::replycount, integer>("replycount"),
    textField<feed_info, &feed_info::tagfeeds>("tagfeeds"),
    textField<feed_info, &feed_info::tagusers>("tagusers"),
    field<feed_info, &feed_info::team, id>("team"),
    field<feed_info, &feed_info::type, integer>("type"),
    field<feed_info, &feed_info::user, id>("user"),
    field<feed_info, &feed_info::watch, flag>("watch"),
};
static_assert(inKeyOrder(kFeedFields));

// What a post takes after its fields: its text's cut, and its own id into its files.
void finishFeed(feed_info& out)
{
    finishText(out);
    // This has to wait until the whole object is read: in the bytes, "files" may come before
    // "feed". A post with feed 12 and two files ends with feed 12 in both.
    for (file_info& file : out.files)
        file.feed = out.feed;
}

} // namespace

quint64 id(const QJsonValue& value)
{
    // Only a number or a decimal text is an id; a JSON true is no 1. The common forms are read
    // directly: a reply holds thousands of ids, and a variant for each costs more than the parse.
    if (value.isDouble()) {
        const double d = value.toDouble();
        // 42 passes and is cast directly. A negative number, a fraction such as 42.5, and anything
        // from 2^53 up go to the variant conversion instead.
        if (d >= 0 && d < kExactDoubles && d == std::floor(d))
            return quint64(d);
        return value.toVariant().toULongLong();
    }
    if (value.isString()) {
        const QString text = value.toString();
        quint64 n = 0;
        // "0042" reads as 42 here; "-5", an empty text or a longer number is left to QVariant.
        return plainDigits(text, n) ? n : QVariant(text).toULongLong();
    }
    return 0;
}

bool flag(const QJsonValue& value)
{
    // Only the number 1 sets a flag: a JSON true, the text "1" and the number 2 all read as false.
    return value.isDouble() && value.toDouble() == 1.0;
}

QVector<quint64> ids(const QJsonValue& value)
{
    // Each item gives one entry, with 0 for one that is no id, so positions match those in the
    // reply. A value that is no array gives an empty list.
    const QJsonArray items = value.toArray();
    QVector<quint64> out;
    out.reserve(items.size());
    for (const QJsonValue& item : items)
        out.append(id(item));
    return out;
}

bool shortened(const QString& text, qint64 len)
{
    // The length is compared in code points: an "a" with one emoji and len 2 is whole, although
    // its QString size is 3. Any difference counts, a longer text too.
    return codePoints(text) != len;
}

void read(const QJsonObject& object, thumbnail_info& out)
{
    readFields(object, kThumbnailFields, out);
}

int fileType(const QJsonValue& value)
{
    // An unknown or missing type ends as 0. LoadStorageFolders() uses 4 for folders, so a new file
    // type must not take that number.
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
    readFields(object, kFileCoreFields, out);
}

void read(const QJsonObject& object, file_info& out)
{
    readFields(object, kFileFields, out);
}

void read(const QJsonObject& object, feed_info& out)
{
    readFields(object, kFeedFields, out);
    finishFeed(out);
}

bool ids(JsonBytes& in, QVector<quint64>& out)
{
    // Ids appended before a failure stay in out, so a caller that gets false should not use the
    // list.
    return in.items([&in, &out] {
        QJsonValue item;
        if (!in.scalar(item))
            return false;
        out.append(id(item));
        return true;
    });
}

bool read(JsonBytes& in, file_info& out)
{
    return readObject(in, kFileFields, out);
}

bool read(JsonBytes& in, feed_info& out)
{
    // When this fails, out may be partly filled and finishFeed() has not run on it.
    if (!readObject(in, kFeedFields, out))
        return false;
    finishFeed(out);
    return true;
}

bool readAttachment(JsonBytes& in, quint64 msg, file_info& out)
{
    quint64 unread = 0;
    bool empty = true;
    if (!readMembers(in, kFileCoreFields, out, unread, empty))
        return false;
    // An empty object returns true but leaves msg unset, so a caller can tell "no attachment" from
    // a malformed one, which returns false.
    if (!empty) {
        out.msg = msg;
        readUnread(kFileCoreFields, unread, out);
    }
    return true;
}

bool readPage(const QByteArray& body, QLatin1String key, QVector<feed_info>& out)
{
    return readList(body, key, out);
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
    // A folder without "folders" iterates over an empty array, and that ends the recursion.
    for (const QJsonValue& item : object[QLatin1String("folders")].toArray()) {
        const QJsonObject element = item.toObject();
        // Skips an empty object and also an element that is no object, since toObject() makes that
        // empty.
        if (element.isEmpty())
            continue;
        folder_info folder;
        folder.id = wire::text(element["id"]);
        folder.name = wire::text(element["name"]);
        folder.type = 4;
        // The subfolders go into the folder's own list before the folder is moved into out. If A
        // holds B, out gets one entry, A, whose folders list has B.
        LoadStorageFolders(folder.folders, element);
        out.append(std::move(folder));
    }
}
