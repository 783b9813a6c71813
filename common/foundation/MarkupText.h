#pragma once

#include "TagRange.h"

#include <QString>
#include <QTextCharFormat>
#include <QVector>

class QTextDocument;

// Stored texts carry mentions as "@{id,name}" and post tags as "#{number}". These functions
// show them as "name" and "#number" and report where each run ended up.

// Replaces every mention and post tag of the document in one undo step; ranges is emptied first.
// A mention is KnownMention when its identifier is in ids.
void ConvertMentionMarkup(QTextDocument* document, const QVector<quint64>& ids, QVector<TagRange>& ranges);

// Replaces every post tag of the document; appends to ranges.
void ConvertHashTagMarkup(QTextDocument* document, QVector<TagRange>& ranges);

// Plain-string forms: a range's end is the index of its last character.
// True when the text holds a mention; only then the converted text is appended to result.
bool MentionMarkupToText(const QString& text, const QVector<quint64>& ids, QString& result, QVector<TagRange>& ranges);
// The same for post tags; ranges already in the list behind a tag move left with it.
bool HashTagMarkupToText(const QString& text, QString& result, QVector<TagRange>& ranges);
// Both in a row; result always receives the shown text. True when any markup was found.
bool MarkupToPlainText(const QString& text, const QVector<quint64>& ids, QString& result, QVector<TagRange>& ranges,
                       bool withMentions);
// The shown text of a stored text, mentions and tags included; false when it held no markup.
bool MarkupToPlainText(const QString& text, QString* result);

// The look of a run: blue and bold when active, grey and bold when not.
QTextCharFormat TagCharFormat(bool active);
// Gives every run of the document its look: mentions of members outside the tagged ones are grey.
void FormatTagRuns(QTextDocument* document, const QVector<TagRange>& runs);
