/*
 * Fills the document that a reply row shows and tells how tall it is at a given width. The
 * constructor takes the paragraphs' natural widths once, and DocumentHeight estimates from them
 * until a measured height is stored for that width. ShownText runs the same filling on a document
 * of its own, so a search sees the text that a made row would show.
 */
#include "DetailReplyText.h"

#include "common/foundation/IdList.h"
#include "common/foundation/LinkText.h"
#include "common/foundation/MarkupText.h"
#include "common/widgets/ContentsBrowser.h"
#include "common/widgets/EmojiText.h"

#include <QFontMetrics>
#include <QTextDocument>

QVector<TagRange> FillReplyDocument(QTextDocument* document, const reply_info& reply)
{
    document->setPlainText(reply.content);
    // Emoji go first: replacing them after the runs were taken could shift the positions the runs
    // hold.
    ReplaceEmojiWithImages(document, ContentsBrowser::EmojiSide, ContentsBrowser::EmojiSide);
    QVector<TagRange> runs;
    ConvertMentionMarkup(document, ParseIdList(reply.tagusers, QStringLiteral("|")), runs);
    LinkifyUrls(document);
    FormatTagRuns(document, runs);
    return runs;
}

ReplyLineMetrics ReplyLineMetrics::Measure(const QFont& font)
{
    QTextDocument document;
    document.setDefaultFont(font);
    document.setPlainText(QStringLiteral("Ag"));
    const int one = int(document.size().height());
    document.setPlainText(QStringLiteral("Ag\nAg"));
    const int two = int(document.size().height());
    ReplyLineMetrics metrics;
    // If one line measures 23 and two measure 38, line is 15 and base is 8.
    metrics.line = qMax(1, two - one);
    metrics.base = one - metrics.line;
    return metrics;
}

DetailReplyText::DetailReplyText(const reply_info& reply, const QFontMetrics& metrics)
    : reply_(reply)
{
    const QStringList paragraphs = reply.content.split(QLatin1Char('\n'));
    paragraphWidths_.reserve(paragraphs.size());
    for (const QString& paragraph : paragraphs)
        paragraphWidths_.append(metrics.horizontalAdvance(paragraph));
}

QString DetailReplyText::KeyOf(const reply_info& reply)
{
    return reply.content + QChar(0x1f) + reply.tagusers;
}

int DetailReplyText::DocumentHeight(int textWidth, const ReplyLineMetrics& metrics) const
{
    const auto found = measured_.constFind(textWidth);
    if (found != measured_.constEnd())
        return found.value();
    const int width = qMax(1, textWidth);
    int lines = 0;
    for (int paragraph : paragraphWidths_)
        lines += qMax(1, (paragraph + width - 1) / width);
    return metrics.base + lines * metrics.line;
}

const QString& DetailReplyText::ShownText()
{
    if (!shownMade_) {
        QTextDocument document;
        FillReplyDocument(&document, reply_);
        shown_ = document.toRawText();
        shownMade_ = true;
    }
    return shown_;
}
