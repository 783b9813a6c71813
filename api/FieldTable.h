#pragma once

// Reading a reply object into a record in one walk over its members. Each record kind has a table
// from key to the reader of its field; the object's keys are visited in order and each is handed
// to its field's reader. Looking every key up instead costs a search of the object per field, more
// than the parse of the reply itself on long pages.
//
// A key the table does not name is passed over. A field whose key is absent is read from an
// undefined value, so every field comes out exactly as a look-up of its key would give it. The
// object holds each key once (of a key given twice, the parse keeps the later value).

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

// Whether the keys are in the order the object walks its own (ascending), so that a walk mostly
// finds its next key at the next field.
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

template<class Record, std::size_t N>
void readFields(const QJsonObject& object, const Field<Record> (&fields)[N], Record& out)
{
    static_assert(N <= 64, "one bit per field");
    quint64 unread = N == 64 ? ~quint64(0) : (quint64(1) << N) - 1;
    std::size_t next = 0;
    for (auto it = object.constBegin(), end = object.constEnd(); it != end; ++it) {
        const QString key = it.key();
        // From the field after the last one found, round to it: any order is read right.
        for (std::size_t n = 0; n < N; ++n) {
            const std::size_t i = next + n < N ? next + n : next + n - N;
            if (fields[i].key == key) {
                fields[i].read(it.value(), out);
                unread &= ~(quint64(1) << i);
                next = i + 1 < N ? i + 1 : 0;
                break;
            }
        }
    }
    for (std::size_t i = 0; unread != 0; ++i, unread >>= 1) {
        if (unread & 1)
            fields[i].read(QJsonValue(QJsonValue::Undefined), out);
    }
}

} // namespace wire
