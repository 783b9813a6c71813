#include "IdList.h"

#include <QSet>

#include <algorithm>

void ParseIdList(const QString& text, const QString& separator, QVector<quint64>& result)
{
    const QVector<QStringRef> parts = text.splitRef(separator, Qt::SkipEmptyParts, Qt::CaseSensitive);
    for (const QStringRef& part : parts)
        result.append(part.toULongLong());
}

QVector<quint64> ParseIdList(const QString& text, const QString& separator)
{
    QVector<quint64> result;
    ParseIdList(text, separator, result);
    return result;
}

void JoinIdList(const QVector<quint64>& ids, const QString& separator, QString& result)
{
    for (quint64 id : ids) {
        if (!result.isEmpty())
            result += separator;
        result += QString::number(id);
    }
}

QString JoinIdList(const QVector<quint64>& ids, const QString& separator)
{
    QString result;
    JoinIdList(ids, separator, result);
    return result;
}

void RemoveMatchingIds(QVector<quint64>& list, const QVector<quint64>& other)
{
    const QSet<quint64> drop(other.cbegin(), other.cend());
    list.erase(std::remove_if(list.begin(), list.end(), [&drop](quint64 id) { return drop.contains(id); }), list.end());
}
