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

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>

#include <cstddef>

namespace wire {

template<class Record>
struct Field
{
    QLatin1String key;
    void (*read)(const QJsonValue& value, Record& out);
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

// The object's keys and the table's both ascend, so one pass over the two meets every field: a
// key that sorts before the next field's is one the table does not name.
template<class Record, std::size_t N>
void readFields(const QJsonObject& object, const Field<Record> (&fields)[N], Record& out)
{
    static_assert(N <= 64, "one bit per field");
    quint64 unread = N == 64 ? ~quint64(0) : (quint64(1) << N) - 1;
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
    for (i = 0; unread != 0; ++i, unread >>= 1) {
        if (unread & 1)
            fields[i].read(QJsonValue(QJsonValue::Undefined), out);
    }
}

} // namespace wire
