#include "FileListEntry.h"

#include "ReceivedPath.h"

#include <QStringRef>

#include <array>
#include <charconv>

namespace {

constexpr QChar kEntryStart = QLatin1Char('?');
constexpr QChar kFieldSeparator = QLatin1Char('|');
constexpr int kFieldCount = 5;

using Fields = std::array<QStringRef, kFieldCount>;

// The fields of one part, when it has exactly five of them; no allocation, since most parts of a
// hostile list are not entries.
bool SplitFields(const QStringRef& part, Fields& fields)
{
    int start = 0;
    for (int count = 0; count < kFieldCount; ++count) {
        const int end = count + 1 < kFieldCount ? part.indexOf(kFieldSeparator, start) : part.size();
        if (end < 0)
            return false;
        fields[size_t(count)] = part.mid(start, end - start);
        start = end + 1;
    }
    return !fields[kFieldCount - 1].contains(kFieldSeparator);
}

} // namespace

QString FileListEntry::Format() const
{
    // Written in one go: a list of many thousand entries is formatted for every transfer.
    char numbers[4 * 21];
    char* end = numbers;
    for (const qint64 value : {size, qint64(file ? 1 : 0), qint64(id), qint64(parentId)}) {
        *end++ = kFieldSeparator.toLatin1();
        end = std::to_chars(end, numbers + sizeof numbers, value).ptr;
    }
    QString text;
    text.reserve(1 + name.size() + int(end - numbers));
    text += kEntryStart;
    text += name;
    text += QLatin1String(numbers, int(end - numbers));
    return text;
}

bool FileListEntry::ParseChunk(const QByteArray& body, QVector<FileListEntry>& entries, QString& error)
{
    entries.clear();
    // Every byte of the body: the QByteArray overload would stop at a NUL and drop what follows.
    const QString text = QString::fromUtf8(body.constData(), body.size());
    Fields fields;
    for (int start = 0; start <= text.size();) {
        int end = text.indexOf(kEntryStart, start);
        if (end < 0)
            end = text.size();
        const QStringRef part = text.midRef(start, end - start);
        start = end + 1;
        if (!SplitFields(part, fields))
            continue;
        FileListEntry entry;
        entry.id = fields[3].toInt();
        if (entry.id < 1)
            continue;
        QString why;
        if (!CleanNodeName(fields[0], entry.name, why)) {
            entries.clear();
            error = QStringLiteral("\"%1\": %2").arg(fields[0].toString(), why);
            return false;
        }
        entry.size = qMax<qint64>(fields[1].toLongLong(), 0);
        entry.file = fields[2].toInt() != 0;
        entry.parentId = fields[4].toInt();
        entries.append(entry);
    }
    return true;
}
