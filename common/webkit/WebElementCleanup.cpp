/*
 * Cleans HTML by letting the web engine parse it and then editing the resulting elements.
 * NormalizeHtmlInPage loads the text, walks the tree and serialises it again; on the way
 * FixWebElementStyles cuts the listed tags down to the allowed attributes, and
 * removeUnsafeAttributes checks what is left on each element. The caller's rules decide both
 * steps.
 */
#include "WebElementCleanup.h"

#include "common/widgets/WebHtmlCleaner.h"

#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>

namespace {

bool IsCleanedKind(const QString& tagName)
{
    static const QStringList kinds{"h1", "h2", "h3", "h4",    "h5",   "h6", "p",
                                   "td", "th", "tr", "table", "span", "b",  "div"};
    // Case is ignored because the engine reports HTML tag names in upper case, "TD" for td.
    return kinds.contains(tagName, Qt::CaseInsensitive);
}

void removeUnsafeAttributes(QWebElement element, const HtmlCleanRules& rules)
{
    // The names are a copy, so removing attributes does not disturb the loop. The element itself
    // is a handle: passed by value, it still edits the document's node.
    const QStringList names = element.attributeNames();
    for (const QString& name : names) {
        if (IsUnsafeAttribute(name, element.attribute(name), rules))
            element.removeAttribute(name);
    }
}

} // namespace

QString NormalizeHtmlInPage(QWebPage& page, const QString& html, const HtmlCleanRules& rules)
{
    QWebFrame* frame = page.mainFrame();
    frame->setHtml(html, QUrl());
    const QWebElement root = frame->documentElement();
    if (root.isNull())
        return html;
    // findAll below matches descendants only, so the root element has to be handled here.
    removeUnsafeAttributes(root, rules);
    // One walk of the document: each element is cleaned by its kind, then loses what is unsafe.
    const QWebElementCollection elements = root.findAll(QStringLiteral("*"));
    for (QWebElement element : elements) {
        // An attribute on the allowed list can still carry an unsafe value, which is why the
        // second check follows for these tags too.
        if (IsCleanedKind(element.tagName()))
            FixWebElementStyles(element, rules.allowedAttributes, rules.allowedStyleProperties);
        removeUnsafeAttributes(element, rules);
    }
    return root.webFrame()->toHtml();
}

void FixWebElementStyles(QWebElement& element, const QStringList& allowedAttributes,
                         const QStringList& allowedStyleProperties)
{
    const QStringList names = element.attributeNames();
    for (const QString& name : names) {
        // With style and colspan allowed, a td holding style, colspan and class loses class, keeps
        // colspan as it is and has its style filtered.
        if (allowedAttributes.contains(name, Qt::CaseInsensitive))
            ConvertFontSizeNames(element, QStringLiteral("style"), allowedStyleProperties);
        else
            element.removeAttribute(name);
    }
}

void ConvertFontSizeNames(QWebElement& element, const QString& attributeName, const QStringList& allowedStyleProperties)
{
    const QString style = element.attribute(attributeName);
    // Leaves an element without a style as it is instead of giving it an empty attribute.
    if (style.isEmpty())
        return;
    element.setAttribute(attributeName, KeptStyleDeclarations(style, allowedStyleProperties));
}
