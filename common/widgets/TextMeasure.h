#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QVector>

class QTextCursor;
class QTextDocument;

// Measuring of laid-out documents and of text in the application font.

// (0, 0) sized by the widest laid-out line and the document's height.
QRect DocumentTextRect(QTextDocument* document);

// The caret rectangle of the cursor in document coordinates; the null rectangle when it has no line.
QRect CursorRectInDocument(QTextDocument* document, const QTextCursor& cursor);

// Appends one rectangle per laid-out line that the characters from position from up to to cover.
void MeasureDocumentChars(QTextDocument* document, int from, int to, QVector<QRect>* rects);

// Bounding rectangles and elided texts in the application font at a point size, bold or normal.
QRect TextRect(int pointSize, bool bold, const QRect& rect, int flags, const QString& text);
QRect TextRectWithFont(const QFont& font, const QRect& rect, int flags, const QString& text);
QString ElideText(int pointSize, bool bold, const QString& text, Qt::TextElideMode mode, int width);
QString ElideTextWithFont(const QFont& font, const QString& text, Qt::TextElideMode mode, int width);

// The text with each word wider than the width elided to it with "…", so that wrapping at spaces
// never breaks inside a word; the white space between the words is kept as it is.
QString ElideLongWords(int pointSize, bool bold, const QString& text, int width);
QString ElideLongWordsWithFont(const QFont& font, const QString& text, int width);
