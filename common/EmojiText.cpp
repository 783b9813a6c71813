#include "EmojiText.h"

#include "PixPool.h"

#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace {

// The size the editors and message views ask for when they only test for emoji.
const int ScanEmojiSize = 18;

void insertEmoji(QTextCursor& cursor, const QPixmap& image, const QString& name)
{
    cursor.removeSelectedText();
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    cursor.insertImage(format);
}

enum class Wrap
{
    None,
    AtWidth,
    AtWidthFixedLines
};

bool drawEmojiDocument(QPainter* painter, const QRect& rect, const QFont& font, const QColor& colour,
                       const QString& text, int width, int height, Wrap wrap, QSize* size)
{
    if (!painter)
        return false;
    painter->save();
    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    QTextCursor cursor(&document);
    QTextCharFormat format;
    format.setForeground(QBrush(colour, Qt::SolidPattern));
    cursor.setCharFormat(format);
    if (wrap == Wrap::None) {
        document.setTextWidth(-1);
    } else {
        painter->setClipRect(rect, Qt::ReplaceClip);
        document.setTextWidth(rect.width());
    }
    if (wrap == Wrap::AtWidthFixedLines) {
        QTextBlockFormat block = cursor.blockFormat();
        block.setLineHeight(rect.height(), QTextBlockFormat::FixedHeight);
        cursor.setBlockFormat(block);
    }
    cursor.insertText(text);
    painter->translate(rect.topLeft());
    const bool placed = ReplaceEmojiWithImages(&document, width, height);
    document.drawContents(painter);
    painter->restore();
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
    cursor.movePosition(QTextCursor::Start);
    if (cursor.atEnd()) {
        cursor.endEditBlock();
        return false;
    }
    const PixPool* pool = PixPool::GetInstance();
    bool placed = false;
    int p = 0;
    // Each step selects from the anchor up to p. A surrogate pair is reached in two steps: the
    // step over its high half does nothing and leaves the anchor, so the next one selects both.
    // The characters are read straight from the document, so a step costs the same whatever
    // the length of the selection.
    do {
        ++p;
        cursor.setPosition(p, QTextCursor::KeepAnchor);
        if (cursor.isNull())
            break;
        if (cursor.hasComplexSelection()) {
            cursor.setPosition(p);
            continue;
        }
        const int anchor = cursor.anchor();
        const QChar first = document->characterAt(anchor);
        if (!first.isSurrogate()) {
            const QPixmap image = pool->GetEmoji(first.unicode(), width, height);
            if (!image.isNull()) {
                insertEmoji(cursor, image, QString(first));
                placed = true;
            }
            cursor.setPosition(p);
            continue;
        }
        const QChar second = document->characterAt(anchor + 1);
        if (p - anchor != 2 || !first.isHighSurrogate() || !second.isLowSurrogate())
            continue;
        const QPixmap image = pool->GetEmoji(QChar::surrogateToUcs4(first, second), width, height);
        if (!image.isNull()) {
            insertEmoji(cursor, image, QString(first) + second);
            placed = true;
            --p; // two code units became one picture
        }
        cursor.setPosition(p);
    } while (!cursor.atEnd());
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
