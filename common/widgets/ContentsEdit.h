#pragma once

#include "AtTagWidget.h"
#include "PastedHtmlCleaner.h"
#include "ShapTagWidget.h"

#include "common/foundation/TagRange.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVector>

class QAction;
class QListWidgetItem;

// The program's text editor for posts, replies, messages and status messages. Besides text and
// emoji pictures it holds mention and post-tag runs: text whose character format carries the run,
// exported as "@{id,name}" and "#{number}" tokens and made runs again when loaded. Owners set the
// public settings right after construction.
class ContentsEdit : public QTextEdit
{
    Q_OBJECT
public:
    enum TagKindBits
    {
        MentionBit = 1,
        PostTagBit = 2,
        AllTagKinds = 0xFFFF
    };
    // Where a run keeps its data in the character format.
    enum RunProperty
    {
        RunKind = QTextFormat::UserProperty,
        RunText = QTextFormat::UserProperty + 1,
        RunTarget = QTextFormat::UserProperty + 2,
        RunSerial = QTextFormat::UserProperty + 3
    };
    static constexpr int TriggerLookBack = 100; // characters searched back from the caret for "@" or "#"
    static constexpr int PickerRows = 20;
    static constexpr int EmojiSide = 18;

    explicit ContentsEdit(QWidget* parent = nullptr);
    ~ContentsEdit() override;

    quint64 teamIndex_ = 0;      // the team both pickers search in
    quint64 feedGroupIndex_ = 0; // the feed group the mention picker searches in
    int tagKinds_ = AllTagKinds; // the tag kinds that may be typed; 0: no runs are made, loaded or exported
    bool singleLine_ = false;    // Return and Enter go to the parent; pasted text becomes one line
    int maxLength_ = 0;          // in code points; longer input is cut back; 0: no limit
    bool richMode_ = false;      // a formatted paste keeps its formatting; the menu offers "Clear Style"

    // The plain text with tokens; empty when it is blank after trimming. tags receives the runs
    // (start: the token's offset in the text) unless tag mode is off.
    QString GetContents(QVector<TagRange>& tags) const;
    // The same, or sanitised HTML with tokens when any character carries formatting.
    QString GetRichContents(bool& isHtml, QVector<TagRange>& tags) const;
    // Load plain text (or HTML) with tokens; a mention of someone in users is a joined member's.
    void SetContents(const QString& text, const QVector<quint64>& users);
    void SetRichContents(const QString& html, const QVector<quint64>& users);

    // Marks the cursor's selection as one run with a fresh serial.
    void MarkTagRun(QTextCursor cursor, int kind, const QString& text, quint64 target);
    // Re-marks the intact runs of a range (after a format was merged over them).
    void ReapplyTagFormat(int from, int to);
    // With false: whether the document holds a run. With true: turns every run into plain text.
    bool ReleaseTags(bool release);
    // Resets the runs of a range whose characters no longer spell their text.
    void RevalidateTagRuns(int from, int to);

    void ResetCurrentCharFormat();
    void ClearUndoStacks();
    const QTextCharFormat& DefaultFormat() const { return defaultFormat_; }

    // Hides a visible picker; true when one was visible.
    bool HideTagPopup();
    // Moves both pickers into the owner's window so they may extend beyond the editor.
    void SetPopupParent(QWidget* parent);
    AtTagWidget* GetAtTagWidget() const { return atTagWidget_; }
    ShapTagWidget* GetShapTagWidget() const { return shapTagWidget_; }

signals:
    void sig_EscapeKey();
    // A pasted image; owners that take pictures attach it, nothing is inserted.
    void sig_AttachImage(QPixmap& pix);

public slots:
    void OnInsertEmoji(uint unicode);
    void OnClearStyle();

protected slots:
    void OnEditTextChanged();
    void OnEditCursorPositionChanged();
    void OnSelectAtTagItem(QListWidgetItem* item);
    void OnSelectShapTagItem(QListWidgetItem* item);
    void OnTagWidgetFocusOut();

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    // Pasted HTML may name local files or remote addresses; only the emoji set is served.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    struct Trigger
    {
        QTextCursor cursor; // before the "@" or "#"
        int kind = TagRange::None;
    };

    static int SerialOf(const QTextCharFormat& format);
    bool IsRunCharBefore(int position) const;
    bool IsDefaultCharFormat(const QTextCharFormat& format) const;
    QString ReplaceTagRunsWithTokens(QTextDocument* document, QVector<TagRange>& tags, bool* formatted) const;
    void LoadContents(const QString& text, bool html, const QVector<quint64>& users);
    void ResetRange(int from, int to);
    void RevalidateBlockAt(int position);
    bool TruncateToMaxLength(const QString& plain);
    Trigger FindTagTrigger() const;
    void ShowAtTagPopup(const QTextCursor& trigger, QString text);
    void ShowShapTagPopup(const QTextCursor& trigger, QString text);
    QRect GlobalCaretRect(const QTextCursor& trigger) const;
    void InsertTagRun(int kind, const QString& text, quint64 target);
    void CommitPendingChar();
    bool IsPickerClickEcho() const;
    void InsertPastedHtml(const QString& html);
    void FixPastedBlocks(int from, int to);

    QChar pendingChar_;
    QTextCharFormat defaultFormat_;
    // Guarded: an owner that took the pickers into its window may delete them before the editor.
    QPointer<AtTagWidget> atTagWidget_;
    QPointer<ShapTagWidget> shapTagWidget_;
    uint runSerial_ = 0;
    int pastedBlock_ = -1;
    QAction* clearStyleAction_;
    QString lastText_;         // the plain text the change handler saw last
    bool quietText_ = false;   // the change handler skips changes made by the editor itself
    bool quietCursor_ = false; // the same for cursor moves
    // Pasted and exported HTML go through the same cleaning page; exporting is a const read.
    mutable PastedHtmlCleaner htmlCleaner_;
};
