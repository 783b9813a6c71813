#include "ContentsEdit.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace {

const QColor RunBackground(220, 236, 245);
const QColor RunForeground(0, 168, 255);

} // namespace

void ContentsEdit::MarkTagRun(QTextCursor cursor, int kind, const QString& text, quint64 target)
{
    QTextCharFormat format;
    format.setBackground(QBrush(RunBackground));
    format.setForeground(QBrush(RunForeground));
    format.setProperty(RunKind, kind);
    format.setProperty(RunText, text);
    format.setProperty(RunTarget, qulonglong(target));
    format.setProperty(RunSerial, ++runSerial_);
    cursor.setCharFormat(format);
}

void ContentsEdit::ResetRange(int from, int to)
{
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.setCharFormat(defaultFormat_);
}

void ContentsEdit::ReapplyTagFormat(int from, int to)
{
    if (from < 1 && to < 1)
        return;
    const QString plain = toPlainText();
    to = qMin(to, plain.length());
    QTextCursor walker(document());
    walker.beginEditBlock();
    for (int p = qMax(from, 0); p < to;) {
        walker.setPosition(p + 1);
        const QTextCharFormat format = walker.charFormat();
        const QString text = format.property(RunText).toString();
        if (SerialOf(format) >= 1 && !plain.at(p).isSpace() && !text.isEmpty() &&
            plain.midRef(p, text.length()) == text) {
            QTextCursor run(document());
            run.setPosition(p);
            run.setPosition(p + text.length(), QTextCursor::KeepAnchor);
            MarkTagRun(run, format.property(RunKind).toInt(), text, format.property(RunTarget).toULongLong());
            p += text.length();
        } else {
            ++p;
        }
    }
    walker.endEditBlock();
}

bool ContentsEdit::ReleaseTags(bool release)
{
    if (document()->isEmpty())
        return false;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || SerialOf(fragment.charFormat()) == 0 || fragment.text().trimmed().isEmpty())
                continue;
            if (!release) {
                cursor.endEditBlock();
                return true;
            }
            ResetRange(fragment.position(), fragment.position() + fragment.length());
        }
    }
    cursor.endEditBlock();
    return false;
}

// A run is one or more fragments of one serial; one whose length no longer matches its text was
// broken by a deletion or by a character typed into it, and becomes plain text.
void ContentsEdit::RevalidateTagRuns(int from, int to)
{
    if (from < 1 && to < 1)
        return;
    struct Open
    {
        int serial = 0;
        int start = 0;
        int gathered = 0;
        QString text;
    } open;
    QVector<QPair<int, int>> broken;
    const auto close = [&](int at) {
        if (open.serial != 0 && open.gathered > 0 && open.gathered != open.text.length())
            broken.append({open.start, at});
        open = Open();
    };
    for (QTextBlock block = document()->findBlock(qMax(from, 0)); block.isValid() && block.position() <= to;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const int start = qMax(fragment.position(), from);
            const int end = qMin(fragment.position() + fragment.length(), to + 1);
            if (start >= end)
                continue;
            const int serial = SerialOf(fragment.charFormat());
            if (open.serial != 0 && serial != open.serial)
                close(start);
            if (serial >= 1) {
                if (open.serial == 0) {
                    open.serial = serial;
                    open.start = start;
                    open.text = fragment.charFormat().property(RunText).toString();
                }
                open.gathered += end - start;
            }
        }
        close(qMin(block.position() + block.length() - 1, to + 1));
    }
    if (broken.isEmpty())
        return;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (const auto& range : qAsConst(broken))
        ResetRange(range.first, range.second);
    cursor.endEditBlock();
}

void ContentsEdit::RevalidateBlockAt(int position)
{
    const QTextBlock block = document()->findBlock(position);
    if (block.isValid() && block.length() > 1)
        RevalidateTagRuns(block.position(), block.position() + block.length() - 1);
}

bool ContentsEdit::TruncateToMaxLength(const QString& plain)
{
    if (maxLength_ < 1)
        return false;
    const QVector<uint> codes = plain.toUcs4();
    if (codes.size() <= maxLength_)
        return false;
    // Positions count UTF-16 units: keep exactly maxLength_ code points.
    const int keep = QString::fromUcs4(codes.constData(), maxLength_).length();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.setPosition(keep);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    return true;
}

void ContentsEdit::OnClearStyle()
{
    QTextCursor cursor = textCursor();
    if (cursor.hasComplexSelection()) {
        cursor.setCharFormat(defaultFormat_);
        return;
    }
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::Document);
    QString text = cursor.selectedText();
    text.remove(QChar(QChar::ObjectReplacementCharacter));
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertText(text, defaultFormat_);
    cursor.endEditBlock();
    setCurrentCharFormat(defaultFormat_);
}
