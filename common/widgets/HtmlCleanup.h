#pragma once

#include <QString>
#include <QStringList>

// Filters of HTML that comes from the clipboard or from outside before an editor takes it in.

// What formatted text keeps when it is stored or pasted: its tags (an alternation for SanitizeHtml),
// and the attributes and style properties of the cleaned kinds of element.
extern const QString StoredHtmlTags;
extern const QStringList StoredHtmlAttributes;
extern const QStringList StoredHtmlStyleProperties;

// Removes xml, title and script blocks, then every tag whose name is not one of allowedTags
// (a regular-expression alternation such as "a|b|p"). Attributes of the kept tags stay.
QString SanitizeHtml(const QString& html, const QString& allowedTags);

// Removes every block from a match of openPattern up to the next match of closePattern.
// The removed length is taken from closePattern's text, which holds one escape before its "/".
QString RemoveRegExpMatches(const QString& text, const QString& openPattern, const QString& closePattern);

// Loads html into an isolated off-screen page of the web engine, strips headings, paragraphs, table
// parts, spans, bold runs and divs down to the allowed attributes and style properties, drops event
// handler attributes and links other than http, https and mailto from every element, and returns
// the page's HTML. Html that gives no document comes back unchanged. Without the web engine the
// text comes back as plain paragraphs, its markup dropped.
QString NormalizePastedHtml(const QString& html, const QStringList& allowedAttributes,
                            const QStringList& allowedStyleProperties);
