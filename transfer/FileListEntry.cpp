#include "FileListEntry.h"

#include "ReceivedPath.h"

#include <QStringList>

namespace {

constexpr QChar kEntryStart = QLatin1Char('?');
constexpr QChar kFieldSeparator = QLatin1Char('|');
constexpr int kFieldCount = 5;

} // namespace

QString FileListEntry::Format() const
{
    return QStringLiteral("?%1|%2|%3|%4|%5").arg(name).arg(size).arg(file ? 1 : 0).arg(id).arg(parentId);
}

bool FileListEntry::ParseChunk(const QByteArray& body, QVector<FileListEntry>& entries, QString& error)
{
    entries.clear();
    // Every byte of the body: the QByteArray overload would stop at a NUL and drop what follows.
    const QString text = QString::fromUtf8(body.constData(), body.size());
    for (const QStringRef& part : text.splitRef(kEntryStart)) {
        const QVector<QStringRef> fields = part.split(kFieldSeparator);
        if (fields.size() != kFieldCount)
            continue;
        FileListEntry entry;
        entry.id = fields[3].toInt();
        if (entry.id < 1)
            continue;
        entry.name = fields[0].toString();
        if (!IsPlainNodeName(entry.name)) {
            entries.clear();
            error = QStringLiteral("The file list holds a name that is not a plain file name: \"%1\"").arg(entry.name);
            return false;
        }
        entry.size = fields[1].toLongLong();
        if (entry.size < 0)
            entry.size = 0;
        entry.file = fields[2].toInt() != 0;
        entry.parentId = fields[4].toInt();
        entries.append(entry);
    }
    return true;
}
