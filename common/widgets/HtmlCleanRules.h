#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <utility>

// What pasted HTML keeps: the attributes and style properties of the cleaned kinds of element, and
// the links that may stay (others lose their address).
struct HtmlCleanRules
{
    QStringList allowedAttributes;
    QStringList allowedStyleProperties;
    bool (*isLinkAllowed)(const QUrl& url) = nullptr;
};

// The decisions of the clean-up on each attribute's text, apart from the document that holds it, so
// that they can be checked without a web engine. Inline: the web engine module links Qt only.

// True when text contains one of the candidates (case-sensitive).
inline bool ContainsAnyOf(const QString& text, const QStringList& candidates)
{
    for (const QString& candidate : candidates) {
        if (text.contains(candidate))
            return true;
    }
    return false;
}

// Event handlers and links that could run code or open something other than what the rules allow
// go, whatever the element.
inline bool IsUnsafeAttribute(const QString& name, const QString& value, const HtmlCleanRules& rules)
{
    if (name.startsWith(QLatin1String("on"), Qt::CaseInsensitive))
        return true;
    return name.compare(QLatin1String("href"), Qt::CaseInsensitive) == 0 &&
           !(rules.isLinkAllowed && rules.isLinkAllowed(QUrl(value.trimmed())));
}

// The declarations of a style attribute that name an allowed property, each ended by ";", with the
// font-size keywords turned into points.
inline QString KeptStyleDeclarations(const QString& style, const QStringList& allowedStyleProperties)
{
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
        result += declaration + QLatin1Char(';');
    }
    return result;
}
