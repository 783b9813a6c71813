#pragma once

#include "api/ItemRecords.h"
#include "common/foundation/TagRange.h"

#include <QHash>
#include <QString>
#include <QVector>

class QFontMetrics;
class QTextDocument;

// Fills a reply row's document: the text with its emoji as pictures, mentions and post tags as
// coloured runs (returned) and web addresses as links.
QVector<TagRange> FillReplyDocument(QTextDocument* document, const reply_info& reply);

// How tall a document of the reply font is for a number of lines: a fixed part (its margins) and
// one line's height, taken once from a real layout.
struct ReplyLineMetrics
{
    int base = 0;
    int line = 0;
    static ReplyLineMetrics Measure(const QFont& font);
};

// What the rows of one reply text share, whatever row shows it and for as long as the list keeps it:
// the text as the row's document shows it (so the find bar can pass by rows not yet made), its
// paragraphs' natural widths (for an estimate of a height never measured) and the document heights
// measured at each text width.
class DetailReplyText
{
public:
    DetailReplyText(const reply_info& reply, const QFontMetrics& metrics);

    static QString KeyOf(const reply_info& reply);

    // The document's height at the text width: as measured, or estimated from the paragraphs'
    // widths when no row has measured it yet.
    int DocumentHeight(int textWidth, const ReplyLineMetrics& metrics) const;
    bool IsMeasured(int textWidth) const { return measured_.contains(textWidth); }
    void SetMeasured(int textWidth, int height) { measured_.insert(textWidth, height); }

    // The document's raw text (emoji as object characters, mentions as names), made once.
    const QString& ShownText();

private:
    reply_info reply_;
    QVector<int> paragraphWidths_;
    QHash<int, int> measured_;
    QString shown_;
    bool shownMade_ = false;
};
