#pragma once

// The fixed rules by which reply values are read, and the readers of the item records built on
// them. A missing key, null or a value of another type gives 0, false or an empty text.

#include "ItemRecords.h"
#include "JsonBytes.h"
#include "NorvaneapiGlobal.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QVector>

#include <type_traits>

namespace wire {

// Ids and times: a JSON number or a decimal string, as unsigned 64-bit.
NORVANEAPI_EXPORT quint64 id(const QJsonValue& value);
// An unsigned 32-bit member read like an id.
inline quint32 uid32(const QJsonValue& value)
{
    return quint32(id(value));
}
// A whole JSON number.
inline int integer(const QJsonValue& value)
{
    return value.toInt();
}
// True only for the number 1 (the JSON literal true is false).
NORVANEAPI_EXPORT bool flag(const QJsonValue& value);
// The JSON literal true.
inline bool boolean(const QJsonValue& value)
{
    return value.toBool();
}
inline QString text(const QJsonValue& value)
{
    return value.toString();
}
NORVANEAPI_EXPORT QVector<quint64> ids(const QJsonValue& value);
// Whether the service cut a text: its code points differ from the length it gave.
NORVANEAPI_EXPORT bool shortened(const QString& text, qint64 len);
// A text block's "len" as the record's length type holds it: an int, or unsigned read like an id.
template<class Length>
Length length(const QJsonValue& value)
{
    if constexpr (std::is_signed_v<Length>)
        return integer(value);
    else
        return uid32(value);
}
// Whether the service cut the text block, once its length and content are read.
template<class Length>
void finishText(shortened_text<Length>& out)
{
    out.shortened = shortened(out.content, out.len);
}
// The text block: "len", "content", and whether the service cut it.
template<class Length>
void readText(const QJsonObject& object, shortened_text<Length>& out)
{
    out.len = length<Length>(object[QLatin1String("len")]);
    out.content = text(object[QLatin1String("content")]);
    finishText(out);
}

// "normal" 1, "image" 2, "video" 3; any other value 0.
NORVANEAPI_EXPORT int fileType(const QJsonValue& value);

// Readers, one per record. A file reads only the keys every file object carries; readers of
// particular lists add theirs.
NORVANEAPI_EXPORT void read(const QJsonObject& object, thumbnail_info& out);
// Only a non-empty object fills the thumbnail.
NORVANEAPI_EXPORT void readThumbnail(const QJsonValue& value, thumbnail_info& out);
// "id", "owner" (all ones when null or absent), "type", "name", "size" and "thumbnail".
NORVANEAPI_EXPORT void readFileCore(const QJsonObject& object, file_info& out);
// The core and "created".
NORVANEAPI_EXPORT void read(const QJsonObject& object, file_info& out);
NORVANEAPI_EXPORT void read(const QJsonObject& object, feed_info& out);
NORVANEAPI_EXPORT void read(const QJsonObject& object, reply_info& out);
NORVANEAPI_EXPORT void read(const QJsonObject& object, like_info& out);
NORVANEAPI_EXPORT void read(const QJsonObject& object, feed_search_info& out);
NORVANEAPI_EXPORT void read(const QJsonObject& object, feedgroups_info& out);
NORVANEAPI_EXPORT void read(const QJsonObject& object, feedgroup_user_info& out);
NORVANEAPI_EXPORT void read(const QJsonObject& object, noti_info& out);
NORVANEAPI_EXPORT void read(const QJsonObject& object, msg_info& out);
NORVANEAPI_EXPORT void read(const QJsonObject& object, msg_search_info& out);
NORVANEAPI_EXPORT void read(const QJsonObject& object, msg_count_info& out);
NORVANEAPI_EXPORT void read(const QJsonObject& object, room_info& out);
NORVANEAPI_EXPORT void read(const QJsonObject& object, tag_feed_info& out);
NORVANEAPI_EXPORT void read(const QJsonObject& object, tag_user_info& out);
NORVANEAPI_EXPORT void read(const QJsonObject& object, relay_info& out);

// Every element of an array read into a fresh T with its reader, in array order.
template<class T>
QVector<T> array(const QJsonValue& value)
{
    const QJsonArray items = value.toArray();
    // Read in place: a record moved into the list would leave one more to destroy.
    QVector<T> out(items.size());
    T* record = out.data();
    for (const QJsonValue& item : items)
        read(item.toObject(), *record++);
    return out;
}

// The same records read from a reply's bytes; false where the bytes leave the plain form that
// JsonBytes takes, and the reply is then parsed.
bool ids(JsonBytes& in, QVector<quint64>& out);
bool read(JsonBytes& in, file_info& out);
bool read(JsonBytes& in, feed_info& out);
bool read(JsonBytes& in, msg_info& out);
bool read(JsonBytes& in, room_info& out);

template<class T>
bool array(JsonBytes& in, QVector<T>& out)
{
    return in.items([&in, &out] {
        out.resize(out.size() + 1);
        return read(in, out.last());
    });
}

// The records of {"<key>":[...]}, each read with read(JsonBytes&, T&).
template<class T>
bool readList(const QByteArray& body, QLatin1String key, QVector<T>& out)
{
    JsonBytes in(body);
    QLatin1String name;
    return in.take('{') && in.key(name) && name == key && array(in, out) && in.take('}') && in.atEnd();
}

// The records of a page that holds its list alone, {"<key>":[...]}, as the service sends the long
// pages, read from the bytes in one pass. False for a reply of any other form (and then `out` holds
// what was read before the end of the plain form).
NORVANEAPI_EXPORT bool readPage(const QByteArray& body, QLatin1String key, QVector<feed_info>& out);
NORVANEAPI_EXPORT bool readPage(const QByteArray& body, QLatin1String key, QVector<msg_info>& out);
NORVANEAPI_EXPORT bool readPage(const QByteArray& body, QLatin1String key, QVector<room_info>& out);

} // namespace wire
