#include "MarkupText.h"

#include <QBrush>
#include <QColor>
#include <QRegExp>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString MentionPattern = QStringLiteral("@\\{[0-9]+,([^\\}]+)\\}");
const QString HashTagPattern = QStringLiteral("#\\{[0-9]+\\}");

struct ShownRun
{
    int kind;
    QString text;
    quint64 target;
};

ShownRun mentionRun(const QString& markup, const QVector<quint64>& ids)
{
    QString body = markup;
    body.remove(QStringLiteral("@{"));
    body.remove(QLatin1Char('}'));
    const int comma = body.indexOf(QLatin1Char(','));
    const quint64 id = body.left(comma).toULongLong();
    return {ids.contains(id) ? TagRange::KnownMention : TagRange::OtherMention, body.mid(comma + 1), id};
}

ShownRun hashTagRun(const QString& markup)
{
    QString digits = markup;
    digits.remove(QStringLiteral("#{"));
    digits.remove(QLatin1Char('}'));
    return {TagRange::PostTag, QLatin1Char('#') + digits, digits.toULongLong()};
}

TagRange makeRange(const ShownRun& run, int start, int end)
{
    TagRange range;
    range.kind = run.kind;
    range.start = start;
    range.end = end;
    range.text = run.text;
    range.target = run.target;
    return range;
}

// Replaces the cursor's selection by the run's text and leaves the run selected backwards,
// so that a search from the cursor continues behind it.
TagRange replaceSelection(QTextCursor& cursor, const ShownRun& run)
{
    cursor.removeSelectedText();
    cursor.insertText(run.text);
    cursor.setPosition(cursor.position() - run.text.length(), QTextCursor::KeepAnchor);
    return makeRange(run, cursor.position(), cursor.anchor());
}

QTextCursor findNext(QTextDocument* document, const QRegExp& pattern, const QTextCursor& from)
{
    return document->find(pattern, from, QTextDocument::FindCaseSensitively);
}

// Walks text with pattern, appending the text between matches and each match's shown run.
template<typename MakeRun, typename OnRun>
bool convertPlain(const QString& text, const QString& pattern, QString& result, MakeRun makeRun, OnRun onRun)
{
    QRegExp expression(pattern);
    int pos = expression.indexIn(text, 0);
    if (pos < 0)
        return false;
    int last = 0;
    while (pos >= 0) {
        const int length = expression.matchedLength();
        result += text.midRef(last, pos - last);
        const ShownRun run = makeRun(expression.cap(0));
        const int start = result.length();
        result += run.text;
        onRun(makeRange(run, start, start + run.text.length() - 1));
        last = pos + length;
        pos = expression.indexIn(text, length > 0 ? last : last + 1);
    }
    if (last < text.length())
        result += text.midRef(last);
    return true;
}

} // namespace

void ConvertMentionMarkup(QTextDocument* document, const QVector<quint64>& ids, QVector<TagRange>& ranges)
{
    ranges.clear();
    if (!document)
        return;
    const QRegExp mention(MentionPattern);
    const QRegExp hashTag(HashTagPattern);
    QTextCursor search(document);
    QTextCursor editBlock(document);
    editBlock.beginEditBlock();
    for (;;) {
        QTextCursor mentionHit = findNext(document, mention, search);
        QTextCursor tagHit = findNext(document, hashTag, search);
        if (mentionHit.isNull() && tagHit.isNull())
            break;
        // The run that ends first goes first; on a tie the tag wins.
        if (!tagHit.isNull() && (mentionHit.isNull() || tagHit.selectionEnd() <= mentionHit.selectionEnd())) {
            ranges.append(replaceSelection(tagHit, hashTagRun(tagHit.selectedText())));
            search = tagHit;
        } else {
            ranges.append(replaceSelection(mentionHit, mentionRun(mentionHit.selectedText(), ids)));
            search = mentionHit;
        }
    }
    editBlock.endEditBlock();
}

void ConvertHashTagMarkup(QTextDocument* document, QVector<TagRange>& ranges)
{
    if (!document)
        return;
    const QRegExp hashTag(HashTagPattern);
    QTextCursor search(document);
    QTextCursor editBlock(document);
    editBlock.beginEditBlock();
    for (QTextCursor hit = findNext(document, hashTag, search); !hit.isNull();
         hit = findNext(document, hashTag, search)) {
        ranges.append(replaceSelection(hit, hashTagRun(hit.selectedText())));
        search = hit;
    }
    editBlock.endEditBlock();
}

bool MentionMarkupToText(const QString& text, const QVector<quint64>& ids, QString& result, QVector<TagRange>& ranges)
{
    return convertPlain(
        text, MentionPattern, result, [&ids](const QString& markup) { return mentionRun(markup, ids); },
        [&ranges](const TagRange& range) { ranges.append(range); });
}

bool HashTagMarkupToText(const QString& text, QString& result, QVector<TagRange>& ranges)
{
    // Ranges counted on the text that still held the tag markup lie behind the tag's shown
    // start; each tag is two characters shorter once shown, so they move left by two.
    return convertPlain(text, HashTagPattern, result, hashTagRun, [&ranges](const TagRange& range) {
        for (TagRange& earlier : ranges) {
            if (earlier.start >= range.start) {
                earlier.start -= 2;
                earlier.end -= 2;
            }
        }
        ranges.append(range);
    });
}

bool MarkupToPlainText(const QString& text, const QVector<quint64>& ids, QString& result, QVector<TagRange>& ranges,
                       bool withMentions)
{
    QString mentionsShown;
    const bool hadMentions = withMentions && MentionMarkupToText(text, ids, mentionsShown, ranges);
    if (!hadMentions)
        mentionsShown = text;
    QString shown;
    const bool hadTags = HashTagMarkupToText(mentionsShown, shown, ranges);
    result = hadTags ? shown : mentionsShown;
    return hadMentions || hadTags;
}

bool MarkupToPlainText(const QString& text, QString* result)
{
    QString shown;
    QVector<TagRange> ranges;
    const bool converted = MarkupToPlainText(text, {}, shown, ranges, true);
    if (result)
        *result = shown;
    return converted;
}

QTextCharFormat TagCharFormat(bool active)
{
    QTextCharFormat format;
    format.setForeground(QBrush(active ? QColor(0, 168, 255) : QColor(150, 150, 150), Qt::SolidPattern));
    format.setFontWeight(75);
    return format;
}

void FormatTagRuns(QTextDocument* document, const QVector<TagRange>& runs)
{
    for (const TagRange& run : runs) {
        QTextCursor cursor(document);
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(TagCharFormat(run.kind != TagRange::OtherMention));
    }
}
