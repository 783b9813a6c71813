#include "TextMeasure.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// Where the last caret was found, so that a walk forward through a block looks at each of
// its lines once instead of searching from the block's first line at every character.
struct LineHint
{
    int blockNumber = -1;
    int line = 0;
};

QTextLine lineForPosition(const QTextLayout* layout, int relative, int blockNumber, LineHint& hint)
{
    const int count = layout->lineCount();
    if (count == 0)
        return QTextLine();
    int i = hint.blockNumber == blockNumber ? std::min(hint.line, count - 1) : 0;
    if (layout->lineAt(i).textStart() > relative)
        i = 0;
    hint.blockNumber = blockNumber;
    for (; i < count; ++i) {
        const QTextLine line = layout->lineAt(i);
        if (line.textStart() + line.textLength() > relative) {
            hint.line = i;
            return line;
        }
    }
    // A caret behind the block's last character stands on its last line.
    if (relative == layout->text().length()) {
        hint.line = count - 1;
        return layout->lineAt(count - 1);
    }
    return QTextLine();
}

QRect caretRect(QTextDocument* document, const QTextCursor& cursor, LineHint& hint)
{
    QAbstractTextDocumentLayout* documentLayout = document ? document->documentLayout() : nullptr;
    if (!documentLayout)
        return QRect();
    const QTextBlock block = cursor.block();
    if (!block.isValid())
        return QRect();
    // Asking for the block's rectangle first lays the block out when that has not happened yet.
    const QRectF blockRect = documentLayout->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    if (!layout)
        return QRect();
    const int relative = cursor.position() - block.position();
    const QTextLine line = lineForPosition(layout, relative, block.blockNumber(), hint);
    if (!line.isValid())
        return QRect();
    const int caretWidth = documentLayout->property("cursorWidth").toInt();
    const qreal x = line.cursorToX(relative) + blockRect.x();
    const qreal y = line.y() + blockRect.y();
    const qreal margin = document->documentMargin();
    return QRect(static_cast<int>(x + margin), static_cast<int>(y + margin), caretWidth,
                 static_cast<int>(line.height()));
}

QFont applicationFont(int pointSize, bool bold)
{
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

} // namespace

QRect DocumentTextRect(QTextDocument* document)
{
    if (!document)
        return QRect();
    QRectF rect(0, 0, 0, document->size().height());
    qreal widest = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            widest = std::max(widest, layout->lineAt(i).naturalTextWidth());
    }
    rect.setWidth(widest);
    return rect.toRect();
}

QRect CursorRectInDocument(QTextDocument* document, const QTextCursor& cursor)
{
    LineHint hint;
    return caretRect(document, cursor, hint);
}

void MeasureDocumentChars(QTextDocument* document, int from, int to, QVector<QRect>* rects)
{
    if (!document || !rects || from < 0 || to <= from || from >= document->characterCount())
        return;
    LineHint hint;
    QTextCursor cursor(document);
    cursor.setPosition(from);
    QRect current = caretRect(document, cursor, hint);
    if (cursor.atEnd())
        return;
    for (int i = from + 1;; ++i) {
        cursor.setPosition(i, QTextCursor::KeepAnchor);
        if (cursor.isNull())
            return;
        const QRect caret = caretRect(document, cursor, hint);
        if (caret.top() != current.top()) {
            // The caret moved to the next line: the run on this line ends with the character just passed.
            const QChar passed = document->characterAt(i - 1);
            const int passedWidth = QFontMetrics(cursor.charFormat().font()).boundingRect(passed).width();
            current.setWidth(current.width() + passedWidth + caret.width());
            rects->append(current);
            current = caret;
        } else {
            current.setRight(caret.left() - 1);
        }
        if (i == to) {
            rects->append(current);
            return;
        }
        cursor.setPosition(i);
        if (cursor.atEnd())
            return;
    }
}

QRect TextRect(int pointSize, bool bold, const QRect& rect, int flags, const QString& text)
{
    return TextRectWithFont(applicationFont(pointSize, bold), rect, flags, text);
}

QRect TextRectWithFont(const QFont& font, const QRect& rect, int flags, const QString& text)
{
    return QFontMetrics(font).boundingRect(rect, flags, text);
}

QString ElideText(int pointSize, bool bold, const QString& text, Qt::TextElideMode mode, int width)
{
    return ElideTextWithFont(applicationFont(pointSize, bold), text, mode, width);
}

QString ElideTextWithFont(const QFont& font, const QString& text, Qt::TextElideMode mode, int width)
{
    return QFontMetrics(font).elidedText(text, mode, width);
}
