/*
 * Holds mentions and post tags as runs of specially marked text and converts between these runs
 * and the tokens of the stored text. Reading works on a clone of the document, so the member's
 * text, cursor and undo history stay untouched: emoji pictures become characters, runs become
 * tokens, and the result leaves as plain text or cleaned HTML. Loading goes the other way on the
 * live document, with the quiet flags set meanwhile. Pasted HTML passes the same cleaning as HTML
 * that is read out.
 */
#include "ContentsEdit.h"

#include "AtTagWidget.h"
#include "EmojiText.h"
#include "HtmlCleanup.h"
#include "ShapTagWidget.h"

#include "common/foundation/MarkupText.h"

#include <QAction>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextTable>

#include <memory>

namespace {

QString TokenFor(int kind, const QString& text, quint64 target)
{
    // A post tag with target 42 gives #{42}, and a mention of target 7 with the text Ann gives
    // @{7,Ann}. The text is filled in last, so a percent sign with a digit in a name is not taken
    // for a placeholder.
    if (kind == TagRange::PostTag)
        return QStringLiteral("#{%1}").arg(target);
    return QStringLiteral("@{%1,%2}").arg(target).arg(text);
}

// Emoji pictures are named with their own characters; they leave the editor as those characters.
void ReplaceEmojiImagesWithText(QTextDocument* document)
{
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // Runs from the end, because a name can be longer than the one character its picture takes;
    // positions still to be visited stay valid.
    for (int p = document->characterCount() - 1; p >= 0; --p) {
        // A picture sits in the text as the object replacement character U+FFFC, so lower
        // characters are skipped without a look at their format.
        if (document->characterAt(p) < QChar(0xFFFC))
            continue;
        cursor.setPosition(p);
        cursor.setPosition(p + 1, QTextCursor::KeepAnchor);
        // The cursor stands behind the selected character, and charFormat() describes the
        // character before it, so this is the picture's own format.
        const QTextCharFormat format = cursor.charFormat();
        if (!format.isImageFormat() || format.toImageFormat().name().isEmpty())
            continue;
        // Font and colour are kept, but the image properties must go, or the inserted characters
        // would still carry a picture's format.
        QTextCharFormat plain = format;
        plain.setObjectType(QTextFormat::NoObject);
        plain.clearProperty(QTextFormat::ImageName);
        plain.clearProperty(QTextFormat::ImageWidth);
        plain.clearProperty(QTextFormat::ImageHeight);
        cursor.insertText(format.toImageFormat().name(), plain);
    }
    cursor.endEditBlock();
}

// HTML keeps white space as typed: spaces become no-break spaces and paragraphs line breaks.
void PrepareHtmlWhitespace(QTextDocument* document)
{
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // Starts before the document's closing paragraph separator, which cannot be replaced: for "ab"
    // characterCount() is 3 and the first p is 1.
    for (int p = document->characterCount() - 2; p >= 0; --p) {
        const QChar c = document->characterAt(p);
        QString replacement;
        if (c == QLatin1Char(' '))
            replacement = QChar(QChar::Nbsp);
        else if (c == QLatin1Char('\t'))
            replacement = QStringLiteral("\t");
        else if (c == QChar(QChar::ParagraphSeparator))
            replacement = QChar(QChar::LineSeparator);
        else
            continue;
        cursor.setPosition(p);
        cursor.setPosition(p + 1, QTextCursor::KeepAnchor);
        // A selection that reaches across table cells is left alone, so the table keeps its
        // structure.
        if (cursor.hasComplexSelection())
            continue;
        cursor.insertText(replacement);
    }
    cursor.endEditBlock();
}

bool IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

ContentsEdit::ContentsEdit(QWidget* parent)
    : QTextEdit(parent)
    , atTagWidget_(new AtTagWidget(this))
    , shapTagWidget_(new ShapTagWidget(this))
    , clearStyleAction_(new QAction(tr("Clear Style"), this))
{
    // The editor takes no drops itself, which leaves them to a parent widget that accepts them.
    setAcceptDrops(false);
    connect(this, &QTextEdit::textChanged, this, &ContentsEdit::OnEditTextChanged);
    connect(this, &QTextEdit::cursorPositionChanged, this, &ContentsEdit::OnEditCursorPositionChanged);
    atTagWidget_->hide();
    connect(atTagWidget_, &AtTagWidget::sig_SelectTagItem, this, &ContentsEdit::OnSelectAtTagItem);
    connect(atTagWidget_, &AtTagWidget::sig_FocusOut, this, &ContentsEdit::OnTagWidgetFocusOut);
    shapTagWidget_->hide();
    connect(shapTagWidget_, &ShapTagWidget::sig_SelectTagItem, this, &ContentsEdit::OnSelectShapTagItem);
    connect(shapTagWidget_, &ShapTagWidget::sig_FocusOut, this, &ContentsEdit::OnTagWidgetFocusOut);

    // Black at 10 points is the baseline that later decides whether a text counts as formatted,
    // and tokens are written in it.
    defaultFormat_ = textCursor().charFormat();
    defaultFormat_.setForeground(QBrush(QColor(0, 0, 0)));
    defaultFormat_.setFontPointSize(10.0);
    setCurrentCharFormat(defaultFormat_);
    connect(clearStyleAction_, &QAction::triggered, this, &ContentsEdit::OnClearStyle);
}

ContentsEdit::~ContentsEdit()
{
    // The pickers may live in the owner's window; they go with the editor.
    delete atTagWidget_;
    delete shapTagWidget_;
}

int ContentsEdit::SerialOf(const QTextCharFormat& format)
{
    // A format without the property yields 0, so 0 means ordinary text and a run's serial starts
    // at 1.
    return int(format.property(RunSerial).toUInt());
}

bool ContentsEdit::IsRunCharBefore(int position) const
{
    // Nothing stands before position 0, where charFormat() would describe the start of the text
    // instead.
    if (position <= 0)
        return false;
    QTextCursor cursor(document());
    cursor.setPosition(position);
    return SerialOf(cursor.charFormat()) >= 1;
}

bool ContentsEdit::IsDefaultCharFormat(const QTextCharFormat& format) const
{
    const auto size = [](const QTextCharFormat& f) {
        // A size that is not set reads as 0 and counts as 10. Fractions are cut, so 10.5 equals 10
        // here.
        const int points = int(f.fontPointSize());
        return points == 0 ? 10 : points;
    };
    if (size(format) != size(defaultFormat_))
        return false;
    const QColor colour = format.foreground().color();
    const QColor defaultColour = defaultFormat_.foreground().color();
    if (colour.red() != defaultColour.red() || colour.green() != defaultColour.green() ||
        colour.blue() != defaultColour.blue())
        return false;
    // An unset weight reads as 0 and counts as 50, the normal weight, so text without an explicit
    // weight is not taken for formatted.
    const auto weight = [](const QTextCharFormat& f) { return f.fontWeight() == 0 ? 50 : f.fontWeight(); };
    if (weight(format) != weight(defaultFormat_))
        return false;
    return format.fontUnderline() == defaultFormat_.fontUnderline() &&
           format.fontStrikeOut() == defaultFormat_.fontStrikeOut();
}

// Runs are found fragment by fragment (a run is text of its own format), then replaced from the
// end so that earlier positions stay valid; each record's start is its token's offset.
QString ContentsEdit::ReplaceTagRunsWithTokens(QTextDocument* document, QVector<TagRange>& tags, bool* formatted) const
{
    tags.clear();
    struct Found
    {
        TagRange range;
        bool intact = false;
    };
    QVector<Found> found;
    // toPlainText() keeps one character for each document position, so a fragment's position can
    // index this string directly.
    const QString plain = document->toPlainText();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const bool inTable = QTextCursor(block).currentTable() != nullptr;
        // Plain text cannot hold a table, so a single one is enough to make the contents
        // formatted.
        if (inTable && formatted)
            *formatted = true;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const QString text = fragment.text();
            if (SerialOf(format) == 0) {
                // Blank fragments do not count: a coloured space alone does not turn the contents
                // into HTML.
                if (formatted && !*formatted && !IsBlank(text) && !IsDefaultCharFormat(format))
                    *formatted = true;
                continue;
            }
            const QString runText = format.property(RunText).toString();
            // Copies of a run that stand side by side share one format and so one fragment: AnnAnn
            // with the run text Ann gives two records, at offsets 0 and 3.
            for (int i = 0; i < text.length(); ++i) {
                if (text.at(i).isSpace())
                    continue;
                Found f;
                f.range.kind = format.property(RunKind).toInt();
                f.range.start = fragment.position() + i;
                f.range.end = f.range.start + runText.length();
                f.range.text = runText;
                f.range.target = format.property(RunTarget).toULongLong();
                // A run the member has edited no longer matches its stored text; it stays as typed
                // and gets no token.
                f.intact = !runText.isEmpty() && plain.midRef(f.range.start, runText.length()) == runText;
                found.append(f);
                // One less than the length, because the loop's own increment adds the last step.
                if (f.intact)
                    i += runText.length() - 1;
            }
        }
    }
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (int i = found.size() - 1; i >= 0; --i) {
        if (!found[i].intact)
            continue;
        const TagRange& r = found[i].range;
        cursor.setPosition(r.start);
        cursor.setPosition(r.end, QTextCursor::KeepAnchor);
        // The default format carries no run properties, so a token is not taken for a run again.
        cursor.insertText(TokenFor(r.kind, r.text, r.target), defaultFormat_);
    }
    cursor.endEditBlock();
    // Sums up how much the tokens so far have lengthened the text. Ann at 0 becomes @{7,Ann}, 8
    // characters instead of 3, so a run found at 10 is recorded at 15. The end moves by the same
    // amount and still spans the run's text, not the token.
    int shift = 0;
    for (Found& f : found) {
        f.range.start += shift;
        f.range.end += shift;
        if (f.intact)
            shift += TokenFor(f.range.kind, f.range.text, f.range.target).length() - f.range.text.length();
        tags.append(f.range);
    }
    return document->toPlainText();
}

QString ContentsEdit::GetContents(QVector<TagRange>& tags) const
{
    const std::unique_ptr<QTextDocument> clone(document()->clone());
    clone->setDocumentMargin(document()->documentMargin());
    // Done before the runs are looked up, so the recorded offsets count the emoji's characters and
    // not their one-character pictures.
    ReplaceEmojiImagesWithText(clone.get());
    // With no tag kinds set, the caller's list is not even cleared.
    if (tagKinds_ != 0)
        ReplaceTagRunsWithTokens(clone.get(), tags, nullptr);
    const QString text = clone->toPlainText();
    return IsBlank(text) ? QString() : text;
}

QString ContentsEdit::GetRichContents(bool& isHtml, QVector<TagRange>& tags) const
{
    const std::unique_ptr<QTextDocument> clone(document()->clone());
    clone->setDocumentMargin(document()->documentMargin());
    ReplaceEmojiImagesWithText(clone.get());
    bool formatted = false;
    // The same scan finds formatting, so without tag kinds the result is plain text.
    if (tagKinds_ != 0)
        ReplaceTagRunsWithTokens(clone.get(), tags, &formatted);
    QString text;
    if (formatted) {
        isHtml = true;
        // Comes after the tokens, since it changes spaces that the comparison of run texts relies
        // on.
        PrepareHtmlWhitespace(clone.get());
        text = htmlCleaner_.Normalize(SanitizeHtml(clone->toHtml(), StoredHtmlTags), StoredHtmlAttributes,
                                      StoredHtmlStyleProperties);
    } else {
        isHtml = false;
        text = clone->toPlainText();
    }
    return IsBlank(text) ? QString() : text;
}

void ContentsEdit::LoadContents(const QString& text, bool html, const QVector<quint64>& users)
{
    // The rollbacks restore the earlier values when the function is left, so a load started while
    // the editor is already quiet does not end that state.
    const QScopedValueRollback<bool> quietText(quietText_, true);
    const QScopedValueRollback<bool> quietCursor(quietCursor_, true);
    if (html) {
        setHtml(text);
    } else {
        clear();
        textCursor().insertText(text);
    }
    // Pictures change the text's length, so they go in before the mention ranges are worked out.
    ReplaceEmojiWithImages(document(), EmojiSide, EmojiSide);
    if (tagKinds_ != 0) {
        QVector<TagRange> ranges;
        ConvertMentionMarkup(document(), users, ranges);
        for (const TagRange& range : qAsConst(ranges)) {
            QTextCursor cursor(document());
            cursor.setPosition(range.start);
            cursor.setPosition(range.end, QTextCursor::KeepAnchor);
            MarkTagRun(cursor, range.kind, range.text, range.target);
        }
    }
    lastText_ = toPlainText();
    // Text typed right behind a run would take over the run's format and its properties, so the
    // default format is set for what follows.
    if (IsRunCharBefore(textCursor().position()))
        setCurrentCharFormat(defaultFormat_);
    // Undo must not step back into the text before the load or into a half-converted state.
    ClearUndoStacks();
}

void ContentsEdit::SetContents(const QString& text, const QVector<quint64>& users)
{
    LoadContents(text, false, users);
}

void ContentsEdit::SetRichContents(const QString& html, const QVector<quint64>& users)
{
    // Empty HTML leaves the editor as it is, whereas SetContents with an empty text clears it.
    if (html.isEmpty())
        return;
    LoadContents(html, true, users);
}

void ContentsEdit::ResetCurrentCharFormat()
{
    setCurrentCharFormat(defaultFormat_);
}

void ContentsEdit::ClearUndoStacks()
{
    document()->clearUndoRedoStacks();
}

void ContentsEdit::InsertPastedHtml(const QString& html)
{
    const QString clean =
        htmlCleaner_.Normalize(SanitizeHtml(html, StoredHtmlTags), StoredHtmlAttributes, StoredHtmlStyleProperties);
    QTextCursor cursor = textCursor();
    // insertHtml() replaces the selection, so its lower end is where the pasted text begins. A
    // selection made backwards from 9 to 5 has its anchor at 9 and gives 5.
    const int from = qMin(cursor.anchor(), cursor.position());
    cursor.insertHtml(clean);
    setTextCursor(cursor);
    FixPastedBlocks(from, cursor.position());
}

void ContentsEdit::FixPastedBlocks(int from, int to)
{
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QTextBlockFormat left;
    left.setAlignment(Qt::AlignLeft);
    // This replaces the whole block format, so pasted indents and margins go along with the
    // alignment.
    cursor.setBlockFormat(left);
    QVector<QTextTable*> seen;
    // Only formats change in this loop, so the positions up to the end stay valid.
    for (int p = from; p < to; ++p) {
        cursor.setPosition(p);
        QTextTable* table = cursor.currentTable();
        // A table is met again at each position inside it; the list makes sure it is formatted
        // once.
        if (!table || seen.contains(table))
            continue;
        seen.append(table);
        QTextTableFormat format = table->format();
        format.setCellSpacing(0);
        format.setBorder(1);
        // A default length is variable, so together with the cleared column widths the table is
        // sized by its contents instead of its source's fixed widths.
        format.setWidth(QTextLength());
        format.clearColumnWidthConstraints();
        table->setFormat(format);
    }
    cursor.endEditBlock();
}
