#pragma once

#include <QPoint>
#include <QString>

class QTextCursor;
class QTextDocument;
class QUrl;

// Web addresses in shown text become links. Only http and https addresses (and, where text is
// typed or pasted, "www." ones) are made clickable; other schemes stay plain text.

// Whether a link may be handed to the desktop: http, https and mailto only.
bool IsOpenableLink(const QUrl& url);

// Replaces every http or https address of the document by a link to itself, in one undo step.
void LinkifyUrls(QTextDocument* document);

// Inserts text at the cursor with its http, https and "www." addresses as links; true when it had any.
bool InsertTextWithLinks(const QString& text, QTextCursor& cursor);

// The target of the link under point (document coordinates); false and link untouched when there is none.
bool CopyFragmentHtml(QTextDocument* document, const QPoint& point, QString* link);
