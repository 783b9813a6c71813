#pragma once

#include <QString>
#include <QVector>

// Lists of 64-bit identifiers as texts such as "12|34".

// Appends every non-empty part of text (split at separator) as a decimal number; 0 for a part that is none.
void ParseIdList(const QString& text, const QString& separator, QVector<quint64>& result);
QVector<quint64> ParseIdList(const QString& text, const QString& separator);

// Appends the identifiers in decimal, each behind the separator unless result is still empty.
void JoinIdList(const QVector<quint64>& ids, const QString& separator, QString& result);
QString JoinIdList(const QVector<quint64>& ids, const QString& separator);

// Removes from list every value that occurs in other; the rest keeps its order.
void RemoveMatchingIds(QVector<quint64>& list, const QVector<quint64>& other);
