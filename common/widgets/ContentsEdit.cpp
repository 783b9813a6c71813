#include "ContentsEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextCursor>

ContentsEdit::ContentsEdit(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    connect(this, &QTextEdit::textChanged, this, &ContentsEdit::OnTextChanged);
}

QString ContentsEdit::GetContents(QVector<TagRange>& tags) const
{
    tags.clear();
    const QString text = toPlainText();
    return text.trimmed().isEmpty() ? QString() : text;
}

void ContentsEdit::SetContents(const QString& text, const QVector<TagRange>& tags)
{
    Q_UNUSED(tags);
    const QSignalBlocker blocker(this);
    setPlainText(text);
}

void ContentsEdit::OnInsertEmoji(uint unicode)
{
    const char32_t code = unicode;
    textCursor().insertText(QString::fromUcs4(&code, 1));
    setFocus();
}

void ContentsEdit::keyPressEvent(QKeyEvent* event)
{
    if (singleLine && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void ContentsEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    const QString text = source->text();
    textCursor().insertText(singleLine ? text.simplified() : text);
}

void ContentsEdit::OnTextChanged()
{
    if (maxLength <= 0)
        return;
    const QVector<uint> codes = toPlainText().toUcs4();
    if (codes.size() <= maxLength)
        return;
    const QString kept = QString::fromUcs4(codes.constData(), maxLength);
    const QSignalBlocker blocker(this);
    setPlainText(kept);
    moveCursor(QTextCursor::End);
}
