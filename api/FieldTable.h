#pragma once

// Reading a reply object into a record in one walk over its members. Each record kind has a table
// from key to the reader of its field, in the order of the keys. The object's keys (a QJsonObject
// keeps them sorted) are visited in order, and each is handed to its field's reader. Looking every
// field's key up instead costs a search of the object per field: on long pages, more than the
// parse of the reply itself.
//
// A key the table does not name is passed over. A field whose key is absent is read from an
// undefined value, so every field comes out exactly as a look-up of its key would give it. The
// object holds each key once (of a key given twice, the parse keeps one value).
//
// The same tables read a record from the reply's bytes (JsonBytes), for the long pages: a field
// whose value is an object or an array there has a reader of its own for the bytes.

#include "JsonBytes.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>

#include <cstddef>
#include <cstring>
#include <utility>

namespace wire {

template<class Record>
struct Field
{
    QLatin1String key;
    void (*read)(const QJsonValue& value, Record& out);
    // The reader of an object or array value from the bytes; none where the field takes none.
    bool (*nested)(JsonBytes& in, Record& out) = nullptr;
    // For a field that holds a text as it comes: the text from the bytes, without a value around it.
    void (*text)(QString&& text, Record& out) = nullptr;
};

// A key from its literal, sized at compile time.
template<std::size_t N>
constexpr QLatin1String fieldKey(const char (&key)[N])
{
    return QLatin1String(key, int(N - 1));
}

// A field that one rule reads: field<feed_info, &feed_info::created, id>("created").
template<class Record, auto Member, auto Rule, std::size_t N>
constexpr Field<Record> field(const char (&key)[N])
{
    return {fieldKey(key), [](const QJsonValue& value, Record& out) { out.*Member = Rule(value); }};
}

// A field that holds a text value as it is (any other value reads as the empty text).
template<class Record, auto Member, std::size_t N>
constexpr Field<Record> textField(const char (&key)[N])
{
    return {fieldKey(key), [](const QJsonValue& value, Record& out) { out.*Member = value.toString(); }, nullptr,
            [](QString&& text, Record& out) { out.*Member = std::move(text); }};
}

// Whether the keys ascend as the object's own do: readFields relies on it.
template<class Record, std::size_t N>
constexpr bool inKeyOrder(const Field<Record> (&fields)[N])
{
    for (std::size_t i = 1; i < N; ++i) {
        const QLatin1String a = fields[i - 1].key;
        const QLatin1String b = fields[i].key;
        int n = 0;
        while (n < a.size() && n < b.size() && a.data()[n] == b.data()[n])
            ++n;
        const bool less = n < a.size() && n < b.size() ? a.data()[n] < b.data()[n] : a.size() < b.size();
        if (!less)
            return false;
    }
    return true;
}

template<std::size_t N>
constexpr quint64 allFields()
{
    static_assert(N <= 64, "one bit per field");
    return N == 64 ? ~quint64(0) : (quint64(1) << N) - 1;
}

// Every field whose key was not met reads an undefined value, as a look-up of the key gives it.
template<class Record, std::size_t N>
void readUnread(const Field<Record> (&fields)[N], quint64 unread, Record& out)
{
    for (std::size_t i = 0; unread != 0; ++i, unread >>= 1) {
        if (unread & 1)
            fields[i].read(QJsonValue(QJsonValue::Undefined), out);
    }
}

// The object's keys and the table's both ascend, so one pass over the two meets every field: a
// key that sorts before the next field's is one the table does not name.
template<class Record, std::size_t N>
void readFields(const QJsonObject& object, const Field<Record> (&fields)[N], Record& out)
{
    quint64 unread = allFields<N>();
    std::size_t i = 0;
    for (auto it = object.constBegin(), end = object.constEnd(); it != end && i < N; ++it) {
        const QString key = it.key();
        int order = key.compare(fields[i].key);
        while (order > 0 && ++i < N)
            order = key.compare(fields[i].key);
        if (order == 0) {
            fields[i].read(it.value(), out);
            unread &= ~(quint64(1) << i);
            ++i;
        }
    }
    readUnread(fields, unread, out);
}

// The field a key names, by a search of the table; -1 for a key it does not name.
template<class Record, std::size_t N>
int fieldIndex(const Field<Record> (&fields)[N], QLatin1String key)
{
    std::size_t low = 0;
    std::size_t high = N;
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        const QLatin1String name = fields[mid].key;
        const int order = std::memcmp(name.data(), key.data(), std::size_t(qMin(name.size(), key.size())));
        if (order == 0 && name.size() == key.size())
            return int(mid);
        if (order < 0 || (order == 0 && name.size() < key.size()))
            low = mid + 1;
        else
            high = mid;
    }
    return -1;
}

// The members of the object at the cursor, in the order the bytes give them; `unread` keeps the
// fields not met and `empty` whether the object had no member at all. False where the bytes leave
// the plain form, and for a field's key given twice (the parse keeps one of the two values) or a
// container under a key that takes none; the caller then parses the reply.
template<class Record, std::size_t N>
bool readMembers(JsonBytes& in, const Field<Record> (&fields)[N], Record& out, quint64& unread, bool& empty)
{
    unread = allFields<N>();
    empty = true;
    if (!in.take('{'))
        return false;
    if (in.take('}'))
        return true;
    empty = false;
    do {
        QLatin1String key;
        if (!in.key(key))
            return false;
        const int i = fieldIndex(fields, key);
        const quint64 bit = i < 0 ? 0 : quint64(1) << i;
        if (i >= 0 && !(unread & bit))
            return false;
        unread &= ~bit;
        if (in.atContainer()) {
            if (i < 0 || !fields[i].nested || !fields[i].nested(in, out))
                return false;
        } else if (i >= 0 && fields[i].text && in.atText()) {
            QString text;
            if (!in.text(text))
                return false;
            fields[i].text(std::move(text), out);
        } else {
            QJsonValue value;
            if (!in.scalar(value))
                return false;
            if (i >= 0)
                fields[i].read(value, out);
        }
    } while (in.take(','));
    return in.take('}');
}

// A whole record from the bytes, as readFields reads it from the parsed object.
template<class Record, std::size_t N>
bool readObject(JsonBytes& in, const Field<Record> (&fields)[N], Record& out)
{
    quint64 unread = 0;
    bool empty = true;
    if (!readMembers(in, fields, out, unread, empty))
        return false;
    readUnread(fields, unread, out);
    return true;
}

} // namespace wire
