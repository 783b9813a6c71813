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

QTextLine lineForPosition(const QTextLayout* layout, int relative, const QTextBlock& block, LineHint& hint)
{
    const int count = layout->lineCount();
    if (count == 0)
        return QTextLine();
    const int blockNumber = block.blockNumber();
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
    if (relative == block.length() - 1) {
        hint.line = count - 1;
        return layout->lineAt(count - 1);
    }
    return QTextLine();
}

// What every caret lookup of one walk shares.
struct CaretContext
{
    QTextDocument* document;
    QAbstractTextDocumentLayout* layout;
    int caretWidth;
    qreal margin;
    LineHint hint;
    int rectBlock = -1; // the block whose rectangle is held: it costs a pass over all its lines
    QRectF blockRect;

    explicit CaretContext(QTextDocument* d)
        : document(d)
        , layout(d ? d->documentLayout() : nullptr)
        , caretWidth(layout ? layout->property("cursorWidth").toInt() : 0)
        , margin(d ? d->documentMargin() : 0)
    {}
};

// A caret found on its line; its x is only worked out when asked, since that costs a pass
// over the glyphs of the line.
struct Caret
{
    QTextLine line;
    int relative = 0;
    QPointF blockOrigin;
};

Caret locateCaret(CaretContext& context, const QTextBlock& block, int position)
{
    if (!context.layout || !block.isValid())
        return Caret();
    // Asking for the block's rectangle first lays the block out when that has not happened yet.
    if (context.rectBlock != block.blockNumber()) {
        context.blockRect = context.layout->blockBoundingRect(block);
        context.rectBlock = block.blockNumber();
    }
    const QTextLayout* layout = block.layout();
    if (!layout)
        return Caret();
    Caret caret;
    caret.relative = position - block.position();
    caret.line = lineForPosition(layout, caret.relative, block, context.hint);
    caret.blockOrigin = context.blockRect.topLeft();
    return caret;
}

int caretTop(const CaretContext& context, const Caret& caret)
{
    if (!caret.line.isValid())
        return QRect().top();
    return static_cast<int>(caret.line.y() + caret.blockOrigin.y() + context.margin);
}

QRect caretRect(const CaretContext& context, const Caret& caret)
{
    if (!caret.line.isValid())
        return QRect();
    const qreal x = caret.line.cursorToX(caret.relative) + caret.blockOrigin.x();
    return QRect(static_cast<int>(x + context.margin), caretTop(context, caret), context.caretWidth,
                 static_cast<int>(caret.line.height()));
}

// The font of the character at position, for a walk that goes forward one character at a time.
class FontWalker
{
public:
    explicit FontWalker(QTextDocument* document)
        : document_(document)
    {}

    QFont fontAt(int position)
    {
        if (!block_.isValid() || position < block_.position() || position >= block_.position() + block_.length()) {
            block_ = document_->findBlock(position);
            fragment_ = block_.begin();
        }
        while (!fragment_.atEnd() && fragment_.fragment().position() + fragment_.fragment().length() <= position)
            ++fragment_;
        // The paragraph separator belongs to no fragment: it takes the paragraph's own format.
        return fragment_.atEnd() ? block_.charFormat().font() : fragment_.fragment().charFormat().font();
    }

private:
    QTextDocument* document_;
    QTextBlock block_;
    QTextBlock::iterator fragment_;
};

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
    CaretContext context(document);
    return caretRect(context, locateCaret(context, cursor.block(), cursor.position()));
}

void MeasureDocumentChars(QTextDocument* document, int from, int to, QVector<QRect>* rects)
{
    const int end = document ? document->characterCount() - 1 : 0;
    if (!rects || from < 0 || to <= from || from >= end)
        return;
    // Positions are walked without a text cursor: moving one costs as much as the lines before
    // it in its paragraph, which would make measuring a long paragraph quadratic.
    CaretContext context(document);
    FontWalker fonts(document);
    QTextBlock block = document->findBlock(from);
    QRect current = caretRect(context, locateCaret(context, block, from));
    // The run's right edge follows the caret along a line; it is only worked out where the
    // line ends or the run does.
    Caret follow;
    bool following = false;
    auto settle = [&] {
        if (following)
            current.setRight(caretRect(context, follow).left() - 1);
        following = false;
    };
    for (int i = from + 1; i <= end; ++i) {
        if (i >= block.position() + block.length())
            block = block.next();
        const Caret caret = locateCaret(context, block, i);
        if (caretTop(context, caret) != current.top()) {
            // The caret moved to the next line: the run on this line ends with the character just passed.
            settle();
            const QRect next = caretRect(context, caret);
            const QChar passed = document->characterAt(i - 1);
            const int passedWidth = QFontMetrics(fonts.fontAt(i - 1)).boundingRect(passed).width();
            current.setWidth(current.width() + passedWidth + next.width());
            rects->append(current);
            current = next;
        } else {
            follow = caret;
            following = true;
        }
        if (i == to) {
            settle();
            rects->append(current);
            return;
        }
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

QString ElideLongWords(int pointSize, bool bold, const QString& text, int width)
{
    return ElideLongWordsWithFont(applicationFont(pointSize, bold), text, width);
}

QString ElideLongWordsWithFont(const QFont& font, const QString& text, int width)
{
    const QFontMetrics metrics(font);
    QString out;
    out.reserve(text.size());
    int start = 0;
    while (start < text.size()) {
        int end = start;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        const QString word = text.mid(start, end - start);
        out += metrics.horizontalAdvance(word) > width ? metrics.elidedText(word, Qt::ElideRight, width) : word;
        while (end < text.size() && text.at(end).isSpace())
            out += text.at(end++);
        start = end;
    }
    return out;
}
