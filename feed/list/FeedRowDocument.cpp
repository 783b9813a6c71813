/*
 * Prepares post text for a list row in two separate ways. One function turns a feed into a
 * formatted document through steps whose order matters, filling the tag list on the way; the other
 * cuts a plain excerpt, first by length and then by lines. Neither keeps state between calls.
 */
#include "FeedRowDocument.h"

#include "common/foundation/LinkText.h"
#include "common/foundation/MarkupText.h"
#include "common/widgets/EmojiText.h"
#include "common/widgets/HtmlCleanup.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int kEmojiSize = 18;
constexpr int kExcerptUnits = 100;
constexpr int kExcerptLines = 5;

// What of a member's rich text may reach the layout: text structure only, no scripts or objects.
const QString kExcerptTags = QStringLiteral("p|br|div|span|b|i|u|s|strong|em|font|a|ul|ol|li");

} // namespace

bool BuildFeedRowDocument(QTextDocument* document, const Feed& feed, QVector<TagRange>& tags)
{
    if (!document || feed.content.trimmed().isEmpty())
        return false;
    document->setDocumentMargin(0);
    QFont font = document->defaultFont();
    font.setPointSize(10);
    document->setDefaultFont(font);
    document->setPlainText(feed.content);
    ReplaceEmojiWithImages(document, kEmojiSize, kEmojiSize);
    // The emoji swap can shift positions, so it precedes the recording of tags, which
    // FormatTagRuns then reads.
    ConvertMentionMarkup(document, feed.tagUserIndexes, tags);
    LinkifyUrls(document);
    FormatTagRuns(document, tags);
    if (feed.shortened == 1) {
        QTextCursor cursor(document);
        cursor.movePosition(QTextCursor::End);
        // The empty format keeps the dots from taking on a link's or tag's look at the end of the
        // text.
        cursor.insertText(QStringLiteral("..."), QTextCharFormat());
    }
    return true;
}

bool MakeFeedExcerpt(const QString& text, int type, QString& excerpt)
{
    excerpt = text;
    if (type == 2) {
        QTextDocument html;
        html.setHtml(SanitizeHtml(text, kExcerptTags));
        excerpt = html.toPlainText();
    }
    // Dropping markup does not count as a cut.
    bool cut = false;
    if (excerpt.size() > kExcerptUnits) {
        // A pair is kept whole or dropped whole: only a high surrogate at the last kept unit splits one.
        const bool splitsPair = excerpt.at(kExcerptUnits - 1).isHighSurrogate();
        excerpt.truncate(splitsPair ? kExcerptUnits - 1 : kExcerptUnits);
        cut = true;
    }
    // Five short lines ending in a newline split into six parts, so the last newline goes and the
    // result is true.
    const QStringList lines = excerpt.split(QLatin1Char('\n'));
    if (lines.size() > kExcerptLines) {
        excerpt = lines.mid(0, kExcerptLines).join(QLatin1Char('\n'));
        cut = true;
    }
    return cut;
}
