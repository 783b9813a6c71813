#pragma once

#include "common/foundation/TagRange.h"

#include <QTextEdit>

// The program's text editor for posts, replies, messages and status messages. Owners set its
// public settings right after construction.
class ContentsEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit ContentsEdit(QWidget* parent = nullptr);

    bool singleLine = false; // Return and Enter are ignored; pasted text becomes one line
    int maxLength = 0;       // in code points; longer input is cut back; 0: no limit

    // The plain text; empty when it is blank after trimming. Mentions and tags are not marked in
    // this editor, so tags stays empty.
    QString GetContents(QVector<TagRange>& tags) const;
    // Replaces the text without the change handling.
    void SetContents(const QString& text, const QVector<TagRange>& tags);

public slots:
    void OnInsertEmoji(uint unicode);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private slots:
    void OnTextChanged();
};
