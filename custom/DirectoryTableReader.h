#pragma once

#include "CustomUserInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringRef>
#include <QVector>

// Reads the rows of the directory service's data-set table into member records. Every element named
// "Table" or "Table1" is a row; its children named after a directory column fill that column's field.
// Rows without a login id are dropped. A text that is empty or not well-formed yields the rows read
// before the error.
class DirectoryTableReader
{
public:
    // A row whose id equals callerId (or calleeId) is given the team and that member's index, so a
    // look-up's answer can be tied to the member asked for; zero or empty values match nothing.
    void SetIndexes(quint64 team, const QString& callerId, quint64 callerUser, const QString& calleeId,
                    quint64 calleeUser);

    // Empties the rows, then reads the text.
    void ParseAll(const QString& text);
    // Reads the text keeping earlier rows; the last row read, or the default record when none was.
    custom_user_info ParseMember(const QString& text);

    const QVector<custom_user_info>& Rows() const { return rows_; }

private:
    void Parse(const QString& text);
    void OnStartElement(const QStringRef& name);
    void OnCharacters(const QStringRef& text);
    void OnEndElement(const QStringRef& name);
    QString* ColumnField(const QStringRef& name);

    quint64 team_ = 0;
    QString callerId_;
    quint64 callerUser_ = 0;
    QString calleeId_;
    quint64 calleeUser_ = 0;
    QString* field_ = nullptr; // the column being read, null between columns
    custom_user_info row_;
    QVector<custom_user_info> rows_;
};
