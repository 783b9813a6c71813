#pragma once

#include <QString>
#include <QStringList>

class QWebElement;
class QWebPage;
struct HtmlCleanRules;

// Loads html into the page (an isolated off-screen one), strips headings, paragraphs, table parts, spans,
// bold runs and divs down to the allowed attributes and style properties, drops event handler
// attributes and links that rules do not allow from every element, and returns the page's HTML.
// Html that gives no document comes back unchanged.
QString NormalizeHtmlInPage(QWebPage& page, const QString& html, const HtmlCleanRules& rules);

// Strips the element down to the allowed attributes, and its style to the allowed properties.
void FixWebElementStyles(QWebElement& element, const QStringList& allowedAttributes,
                         const QStringList& allowedStyleProperties);

// Keeps the allowed declarations of the element's style attribute and turns font-size keywords into points.
void ConvertFontSizeNames(QWebElement& element, const QString& attributeName,
                          const QStringList& allowedStyleProperties);
