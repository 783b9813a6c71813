#include "WebElementCleanup.h"

#include "common/widgets/HtmlCleanup.h"
#include "common/widgets/WebHtmlCleaner.h"

#include <QUrl>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>

namespace {

bool IsCleanedKind(const QString& tagName)
{
    static const QStringList kinds{"h1", "h2", "h3", "h4",    "h5",   "h6", "p",
                                   "td", "th", "tr", "table", "span", "b",  "div"};
    return kinds.contains(tagName, Qt::CaseInsensitive);
}

// Event handlers and links that could run code or open something other than what the rules allow
// go, whatever the element.
void removeUnsafeAttributes(QWebElement element, const HtmlCleanRules& rules)
{
    const QStringList names = element.attributeNames();
    for (const QString& name : names) {
        const bool handler = name.startsWith(QLatin1String("on"), Qt::CaseInsensitive);
        const bool badLink = name.compare(QLatin1String("href"), Qt::CaseInsensitive) == 0 &&
                             !(rules.isLinkAllowed && rules.isLinkAllowed(QUrl(element.attribute(name).trimmed())));
        if (handler || badLink)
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
    removeUnsafeAttributes(root, rules);
    // One walk of the document: each element is cleaned by its kind, then loses what is unsafe.
    const QWebElementCollection elements = root.findAll(QStringLiteral("*"));
    for (QWebElement element : elements) {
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
        if (allowedAttributes.contains(name, Qt::CaseInsensitive))
            ConvertFontSizeNames(element, QStringLiteral("style"), allowedStyleProperties);
        else
            element.removeAttribute(name);
    }
}

void ConvertFontSizeNames(QWebElement& element, const QString& attributeName, const QStringList& allowedStyleProperties)
{
    const QString style = element.attribute(attributeName);
    if (style.isEmpty())
        return;
    // "small" first and "large" last, so that "x-small" becomes "x-8pt" and "xx-large" stays whole.
    static const std::pair<const char*, const char*> sizes[] = {
        {"small", "8pt"}, {"medium", "10pt"}, {"xx-large", "20pt"}, {"x-large", "15pt"}, {"large", "12pt"}};
    QString result;
    const QStringList declarations = style.split(QLatin1Char(';'));
    for (QString declaration : declarations) {
        if (!ContainsAnyOf(declaration, allowedStyleProperties))
            continue;
        if (declaration.contains(QLatin1String("font-size"))) {
            for (const auto& size : sizes)
                declaration.replace(QLatin1String(size.first), QLatin1String(size.second));
        }
        result += QStringLiteral("%1;").arg(declaration);
    }
    element.setAttribute(attributeName, result);
}
