#include "ContentsEdit.h"

#include "AtTagListItem.h"
#include "AtTagWidget.h"
#include "InlineResource.h"
#include "PixPool.h"
#include "ShapTagListItem.h"
#include "ShapTagWidget.h"

#include "MenuPlacement.h"
#include "common/foundation/DataExchange.h"
#include "common/foundation/Log.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>

namespace {

// Characters that end a name being typed after "@".
const QString MentionStops = QStringLiteral("~`!/#$%<>^&*()-=+_\u2019|?.,{}[]");

bool IsMentionText(const QString& text)
{
    for (const QChar c : text) {
        if (MentionStops.contains(c))
            return false;
    }
    return true;
}

bool IsPostNumberText(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isDigit() && c != QLatin1Char('(') && c != QLatin1Char(')'))
            return false;
    }
    return true;
}

} // namespace

void ContentsEdit::OnEditTextChanged()
{
    if (quietText_)
        return;
    const QString plain = toPlainText();
    if (plain.isEmpty()) {
        lastText_.clear();
        return;
    }
    if (TruncateToMaxLength(plain))
        return;
    if (plain != lastText_) {
        const QScopedValueRollback<bool> quiet(quietText_, true);
        const QTextCursor cursor = textCursor();
        if (IsRunCharBefore(cursor.position()))
            setCurrentCharFormat(defaultFormat_);
        if (pastedBlock_ != -1 && pastedBlock_ != cursor.blockNumber()) {
            const QTextBlock pasted = document()->findBlockByNumber(pastedBlock_);
            if (pasted.isValid())
                RevalidateBlockAt(pasted.position());
            pastedBlock_ = -1;
        }
        RevalidateBlockAt(cursor.position());
    }
    lastText_ = toPlainText();
    const Trigger trigger = FindTagTrigger();
    if (trigger.kind == TagRange::None) {
        HideTagPopup();
        return;
    }
    QTextCursor search(document());
    search.setPosition(trigger.cursor.position());
    search.setPosition(textCursor().position(), QTextCursor::KeepAnchor);
    QString text = search.selectedText();
    if (!pendingChar_.isNull())
        text += pendingChar_;
    if (text.length() <= 1) {
        HideTagPopup();
        return;
    }
    if (trigger.kind == TagRange::PostTag)
        ShowShapTagPopup(trigger.cursor, text);
    else
        ShowAtTagPopup(trigger.cursor, text);
}

void ContentsEdit::OnEditCursorPositionChanged()
{
    if (quietCursor_)
        return;
    if ((atTagWidget_->isVisible() || shapTagWidget_->isVisible()) && FindTagTrigger().kind == TagRange::None)
        HideTagPopup();
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection() && IsRunCharBefore(cursor.position()))
        setCurrentCharFormat(defaultFormat_);
}

ContentsEdit::Trigger ContentsEdit::FindTagTrigger() const
{
    Trigger result;
    if (document()->isEmpty())
        return result;
    const int caret = textCursor().position();
    for (int p = caret - 1; p >= 0 && p >= caret - TriggerLookBack; --p) {
        if (IsRunCharBefore(p + 1))
            return result;
        const QChar c = document()->characterAt(p);
        if (c == QLatin1Char('@') || c == QLatin1Char('#')) {
            result.cursor = QTextCursor(document());
            result.cursor.setPosition(p);
            result.kind = c == QLatin1Char('@') ? TagRange::KnownMention : TagRange::PostTag;
            return result;
        }
    }
    return result;
}

QRect ContentsEdit::GlobalCaretRect(const QTextCursor& trigger) const
{
    const QRect local = cursorRect(trigger);
    return QRect(viewport()->mapToGlobal(local.topLeft()), local.size());
}

void ContentsEdit::ShowAtTagPopup(const QTextCursor& trigger, QString text)
{
    if (!(tagKinds_ & MentionBit) || trigger.isNull() || text.isEmpty())
        return;
    text.remove(QLatin1Char('@'));
    if (!IsMentionText(text)) {
        HideTagPopup();
        return;
    }
    atTagWidget_->SearchTagUsers(teamIndex_, feedGroupIndex_, text, 0, PickerRows, GlobalCaretRect(trigger));
}

void ContentsEdit::ShowShapTagPopup(const QTextCursor& trigger, QString text)
{
    if (!(tagKinds_ & PostTagBit) || trigger.isNull() || text.isEmpty())
        return;
    text.remove(QLatin1Char('#'));
    if (!IsPostNumberText(text)) {
        HideTagPopup();
        return;
    }
    shapTagWidget_->SearchTagFeeds(teamIndex_, text, 0, PickerRows, GlobalCaretRect(trigger));
}

bool ContentsEdit::HideTagPopup()
{
    bool hidden = false;
    if (atTagWidget_->isVisible()) {
        atTagWidget_->hide();
        atTagWidget_->ClearLastSearch();
        setFocus(Qt::OtherFocusReason);
        hidden = true;
    }
    if (shapTagWidget_->isVisible()) {
        shapTagWidget_->hide();
        shapTagWidget_->ClearLastSearch();
        setFocus(Qt::OtherFocusReason);
        hidden = true;
    }
    return hidden;
}

void ContentsEdit::SetPopupParent(QWidget* parent)
{
    atTagWidget_->setParent(parent);
    atTagWidget_->hide();
    shapTagWidget_->setParent(parent);
    shapTagWidget_->hide();
}

void ContentsEdit::InsertTagRun(int kind, const QString& text, quint64 target)
{
    const QScopedValueRollback<bool> quietText(quietText_, true);
    const QScopedValueRollback<bool> quietCursor(quietCursor_, true);
    const Trigger trigger = FindTagTrigger();
    QTextCursor cursor = textCursor();
    if (trigger.kind != TagRange::None) {
        cursor.setPosition(trigger.cursor.position(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    const int start = cursor.position();
    cursor.insertText(text, defaultFormat_);
    QTextCursor run(document());
    run.setPosition(start);
    run.setPosition(start + text.length(), QTextCursor::KeepAnchor);
    MarkTagRun(run, kind, text, target);
    setTextCursor(cursor);
    setCurrentCharFormat(defaultFormat_);
    lastText_ = toPlainText();
    setFocus(Qt::OtherFocusReason);
}

void ContentsEdit::OnSelectAtTagItem(QListWidgetItem* item)
{
    const auto* row = dynamic_cast<AtTagListItem*>(item);
    if (!row || row->user == 0)
        return;
    InsertTagRun(row->joined ? TagRange::KnownMention : TagRange::OtherMention, row->name, row->user);
    HideTagPopup();
}

void ContentsEdit::OnSelectShapTagItem(QListWidgetItem* item)
{
    const auto* row = dynamic_cast<ShapTagListItem*>(item);
    if (!row || row->feed == 0)
        return;
    InsertTagRun(TagRange::PostTag, QStringLiteral("#%1").arg(row->feed), row->feed);
    HideTagPopup();
}

void ContentsEdit::OnTagWidgetFocusOut()
{
    HideTagPopup();
}

void ContentsEdit::CommitPendingChar()
{
    if (pendingChar_.isNull())
        return;
    textCursor().insertText(QString(pendingChar_));
    pendingChar_ = QChar();
}

bool ContentsEdit::event(QEvent* e)
{
    if (e->type() == QEvent::WindowDeactivate)
        CommitPendingChar();
    return QTextEdit::event(e);
}

bool ContentsEdit::IsPickerClickEcho() const
{
    return atTagWidget_->InClickEcho() || shapTagWidget_->InClickEcho();
}

void ContentsEdit::mousePressEvent(QMouseEvent* e)
{
    if (IsPickerClickEcho()) {
        e->accept();
        return;
    }
    if (atTagWidget_->isVisible() || shapTagWidget_->isVisible())
        HideTagPopup();
    QTextEdit::mousePressEvent(e);
}

void ContentsEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (IsPickerClickEcho()) {
        e->accept();
        return;
    }
    QTextEdit::mouseDoubleClickEvent(e);
}

void ContentsEdit::keyPressEvent(QKeyEvent* e)
{
    const bool picker = atTagWidget_->isVisible() || shapTagWidget_->isVisible();
    switch (e->key()) {
    case Qt::Key_Escape:
        emit sig_EscapeKey();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (singleLine_) {
            e->ignore();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (picker) {
            e->ignore();
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (atTagWidget_->isVisible()) {
            atTagWidget_->setFocus(Qt::OtherFocusReason);
            e->ignore();
            return;
        }
        if (shapTagWidget_->isVisible()) {
            shapTagWidget_->setFocus(Qt::OtherFocusReason);
            e->ignore();
            return;
        }
        break;
    default:
        // Typed text never extends a run, wherever the caret came from.
        if (!e->text().isEmpty() && !textCursor().hasSelection() && IsRunCharBefore(textCursor().position()))
            setCurrentCharFormat(defaultFormat_);
        break;
    }
    QTextEdit::keyPressEvent(e);
}

void ContentsEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    struct Entry
    {
        const char* found;
        QString text;
        QKeySequence shortcut;
    };
    const Entry entries[] = {{"&Undo", tr("&Undo"), QKeySequence(Qt::CTRL + Qt::Key_Z)},
                             {"&Redo", tr("&Redo"), QKeySequence(Qt::CTRL + Qt::Key_Y)},
                             {"Cu&t", tr("Cu&t"), QKeySequence(Qt::CTRL + Qt::Key_X)},
                             {"&Copy", tr("&Copy"), QKeySequence(Qt::CTRL + Qt::Key_C)},
                             {"&Paste", tr("&Paste"), QKeySequence(Qt::CTRL + Qt::Key_V)},
                             {"Delete", tr("Delete"), QKeySequence()},
                             {"Select All", tr("Select All"), QKeySequence(Qt::CTRL + Qt::Key_A)}};
    for (QAction* action : menu->actions()) {
        if (action->text().isEmpty())
            continue;
        const QString shown = action->text();
        for (const Entry& entry : entries) {
            if (!shown.contains(QLatin1String(entry.found), Qt::CaseInsensitive))
                continue;
            action->setText(entry.text);
            if (!entry.shortcut.isEmpty())
                action->setShortcut(entry.shortcut);
        }
    }
    if (richMode_) {
        menu->addSeparator();
        clearStyleAction_->setEnabled(!toPlainText().isEmpty());
        menu->addAction(clearStyleAction_);
    }
    ExecMenuAt(menu, e->globalPos());
    delete menu;
}

void ContentsEdit::inputMethodEvent(QInputMethodEvent* e)
{
    if (IsRunCharBefore(textCursor().position()))
        setCurrentCharFormat(defaultFormat_);
    if (e->preeditString().isEmpty()) {
        // The committed text is measured at the next other change.
        const QScopedValueRollback<bool> quietText(quietText_, true);
        const QScopedValueRollback<bool> quietCursor(quietCursor_, true);
        pendingChar_ = QChar();
        QTextEdit::inputMethodEvent(e);
        return;
    }
    pendingChar_ = e->preeditString().at(0);
    QTextEdit::inputMethodEvent(e);
}

bool ContentsEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasUrls() || QTextEdit::canInsertFromMimeData(source);
}

void ContentsEdit::insertFromMimeData(const QMimeData* source)
{
    WriteLog(2, "ContentsEdit::insertFromMimeData", "hasColor[%d], hasHtml[%d], hasImage[%d], hasText[%d], hasUrls[%d]",
             int(source->hasColor()), int(source->hasHtml()), int(source->hasImage()), int(source->hasText()),
             int(source->hasUrls()));
    bool hasImage = source->hasImage();
    bool hasText = source->hasText();
    if (hasImage && hasText && source->hasUrls() && !source->urls().isEmpty() && source->urls().first().isLocalFile())
        hasText = false;
    if (!richMode_ && hasImage && hasText) {
        QMenu menu(this);
        QAction* image = menu.addAction(tr("Image paste"));
        menu.addAction(tr("Text paste"));
        menu.setActiveAction(image);
        const QAction* chosen = ExecMenuAt(&menu, viewport()->mapToGlobal(cursorRect().center()));
        if (!chosen)
            return;
        if (chosen == image)
            hasText = false;
        else
            hasImage = false;
    }
    pastedBlock_ = textCursor().blockNumber();
    if (richMode_ && source->hasHtml()) {
        InsertPastedHtml(source->html());
    } else if (hasImage) {
        QPixmap pixmap = GetClipboardBitmap(this);
        if (pixmap.isNull())
            pixmap = QPixmap::fromImage(qvariant_cast<QImage>(source->imageData()));
        if (pixmap.isNull()) {
            QTextEdit::insertFromMimeData(source);
            return;
        }
        emit sig_AttachImage(pixmap);
    } else if (hasText) {
        QString text = source->text();
        text.replace(QChar(QChar::ObjectReplacementCharacter), QLatin1Char(' '));
        if (singleLine_)
            text = text.simplified();
        textCursor().insertText(text, currentCharFormat());
    } else {
        QTextEdit::insertFromMimeData(source);
    }
}

QVariant ContentsEdit::loadResource(int type, const QUrl& name)
{
    return LoadInlineResource(type, name, EmojiSide, false);
}

void ContentsEdit::OnInsertEmoji(uint unicode)
{
    const QPixmap pixmap = PixPool::GetInstance()->GetEmoji(unicode, EmojiSide, EmojiSide);
    if (pixmap.isNull())
        return;
    const char32_t code = unicode;
    const QString name = QString::fromUcs4(&code, 1);
    document()->addResource(QTextDocument::ImageResource, QUrl(name), pixmap);
    QTextImageFormat format;
    format.merge(currentCharFormat());
    format.setName(name);
    format.setWidth(EmojiSide);
    format.setHeight(EmojiSide);
    textCursor().insertImage(format);
    setFocus();
}
