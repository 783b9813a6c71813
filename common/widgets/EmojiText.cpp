#include "EmojiText.h"

#include "PixPool.h"

#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QUrl>

namespace {

// The size the editors and message views ask for when they only test for emoji.
const int ScanEmojiSize = 18;

bool selectionCrossesCells(QTextCursor& cursor, int anchor, int position)
{
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    return cursor.hasComplexSelection();
}

bool replaceRange(QTextCursor& cursor, int anchor, int position, const QPixmap& image, const QString& name)
{
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    cursor.insertImage(format);
    return true;
}

enum class Wrap
{
    None,
    AtWidth,
    AtWidthFixedLines
};

// Lays the text out in the document as the painters below show it inside box.
bool fillEmojiDocument(QTextDocument* document, const QSize& box, const QFont& font, const QColor& colour,
                       const QString& text, int width, int height, Wrap wrap)
{
    document->setDefaultFont(font);
    document->setDocumentMargin(0);
    QTextCursor cursor(document);
    QTextCharFormat format;
    format.setForeground(QBrush(colour, Qt::SolidPattern));
    cursor.setCharFormat(format);
    document->setTextWidth(wrap == Wrap::None ? -1 : box.width());
    if (wrap == Wrap::AtWidthFixedLines) {
        QTextBlockFormat block = cursor.blockFormat();
        block.setLineHeight(box.height(), QTextBlockFormat::FixedHeight);
        cursor.setBlockFormat(block);
    }
    cursor.insertText(text);
    return ReplaceEmojiWithImages(document, width, height);
}

void paintEmojiDocument(QPainter* painter, const QRect& rect, QTextDocument* document, bool clipped)
{
    painter->save();
    if (clipped)
        painter->setClipRect(rect, Qt::ReplaceClip);
    painter->translate(rect.topLeft());
    document->drawContents(painter);
    painter->restore();
}

bool drawEmojiDocument(QPainter* painter, const QRect& rect, const QFont& font, const QColor& colour,
                       const QString& text, int width, int height, Wrap wrap, QSize* size)
{
    if (!painter)
        return false;
    QTextDocument document;
    const bool placed = fillEmojiDocument(&document, rect.size(), font, colour, text, width, height, wrap);
    paintEmojiDocument(painter, rect, &document, wrap != Wrap::None);
    if (size)
        *size = document.size().toSize();
    return placed;
}

} // namespace

bool ReplaceEmojiWithImages(QTextDocument* document, int width, int height)
{
    if (!document)
        return false;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    const PixPool* pool = PixPool::GetInstance();
    // Only a document with tables can have selections that cross cells.
    const bool hasCells = !document->rootFrame()->childFrames().isEmpty();
    bool placed = false;
    // Each step looks at the selection from anchor up to p. A surrogate pair is reached in two
    // steps: the step over its high half leaves the anchor, so the next one spans both halves.
    // The walk reads characters straight from the document and only places a cursor to replace
    // one, since moving a cursor costs as much as the lines before it in its paragraph.
    int anchor = 0;
    for (int p = 1; anchor < document->characterCount() - 1; ++p) {
        if (hasCells && selectionCrossesCells(cursor, anchor, p)) {
            anchor = p;
            continue;
        }
        const QChar first = document->characterAt(anchor);
        if (!first.isSurrogate()) {
            const QPixmap image = pool->GetEmoji(first.unicode(), width, height);
            if (!image.isNull())
                placed |= replaceRange(cursor, anchor, p, image, QString(first));
            anchor = p;
            continue;
        }
        const QChar second = document->characterAt(anchor + 1);
        if (p - anchor != 2 || !first.isHighSurrogate() || !second.isLowSurrogate()) {
            // Half a pair, or an unpaired surrogate that keeps the anchor from here on.
            if (p >= document->characterCount() - 1)
                break;
            continue;
        }
        const QPixmap image = pool->GetEmoji(QChar::surrogateToUcs4(first, second), width, height);
        if (!image.isNull()) {
            placed |= replaceRange(cursor, anchor, p, image, QString(first) + second);
            --p; // two code units became one picture
        }
        anchor = p;
    }
    cursor.endEditBlock();
    return placed;
}

bool ScanTextForEmoji(const QString& text)
{
    // Walking the string gives what walking a document of it gives: line breaks, the only
    // characters a document changes, have no emoji picture.
    const PixPool* pool = PixPool::GetInstance();
    for (const QChar c : text) {
        if (c.isSurrogate() || !pool->GetEmoji(c.unicode(), ScanEmojiSize, ScanEmojiSize).isNull())
            return true;
    }
    return false;
}

bool EmojiTextSize(const QFont& font, const QString& text, int width, int height, QSize* size)
{
    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    QTextCursor(&document).insertText(text);
    const bool placed = ReplaceEmojiWithImages(&document, width, height);
    if (size)
        *size = document.size().toSize();
    return placed;
}

bool DrawEmojiText(QPainter* painter, const QRect& rect, const QFont& font, const QColor& colour, const QString& text,
                   int width, int height, QSize* size, bool singleLine)
{
    return drawEmojiDocument(painter, rect, font, colour, text, width, height, singleLine ? Wrap::None : Wrap::AtWidth,
                             size);
}

void DrawEmojiTextWrapped(QPainter* painter, const QRect& rect, const QFont& font, const QColor& colour,
                          const QString& text, int width, int height)
{
    drawEmojiDocument(painter, rect, font, colour, text, width, height, Wrap::AtWidthFixedLines, nullptr);
}

std::unique_ptr<QTextDocument> LayOutEmojiTextWrapped(const QSize& box, const QFont& font, const QColor& colour,
                                                      const QString& text, int width, int height)
{
    auto document = std::make_unique<QTextDocument>();
    fillEmojiDocument(document.get(), box, font, colour, text, width, height, Wrap::AtWidthFixedLines);
    return document;
}

void DrawLaidOutEmojiText(QPainter* painter, const QRect& rect, QTextDocument* document)
{
    if (painter && document)
        paintEmojiDocument(painter, rect, document, true);
}
