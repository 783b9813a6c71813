// The text-level half of the pasted-HTML clean-up on arbitrary bytes: the tag filter and the
// decisions on each attribute (event handlers, link schemes, style declarations), without the web
// engine that parses the page. fuzz_pasted_html replays what this target keeps through the whole
// paste: the engine's page, the editor's import and its export. That import and export are Qt's
// own, without coverage for the fuzzer to follow, and took three quarters of each run here.
#include "common/foundation/LinkText.h"
#include "common/widgets/HtmlCleanRules.h"
#include "common/widgets/HtmlCleanup.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>

namespace {

const HtmlCleanRules& Rules()
{
    static const HtmlCleanRules rules{StoredHtmlAttributes, StoredHtmlStyleProperties, &IsOpenableLink};
    return rules;
}

// No tag but the allowed ones is left, even one that the removal of another put together.
void CheckTags(const QString& html)
{
    static const QRegularExpression other(QStringLiteral("<(?!\\s*/?(?:%1)\\b)[^>]+>").arg(StoredHtmlTags),
                                          QRegularExpression::CaseInsensitiveOption);
    if (other.match(html).hasMatch())
        std::abort();
}

// A kept link, read as a browser would (blanks and control characters dropped), opens only the
// allowed schemes.
void CheckKeptLink(const QString& value)
{
    QString compact;
    for (const QChar c : value) {
        if (c.unicode() > 0x20)
            compact += c.toLower();
    }
    if (!compact.startsWith(QLatin1String("http:")) && !compact.startsWith(QLatin1String("https:")) &&
        !compact.startsWith(QLatin1String("mailto:")))
        std::abort();
}

// What the style filter keeps names an allowed property in every declaration, and filtering it
// again changes nothing: stored text is cleaned once more each time it is edited.
void CheckKeptStyle(const QString& style)
{
    const QString kept = KeptStyleDeclarations(style, Rules().allowedStyleProperties);
    const QStringList declarations = kept.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& declaration : declarations) {
        if (!ContainsAnyOf(declaration, Rules().allowedStyleProperties))
            std::abort();
    }
    if (KeptStyleDeclarations(kept, Rules().allowedStyleProperties) != kept)
        std::abort();
}

// Every name=value of the markup, as the page would hand it to the decisions.
void CheckAttributes(const QString& html)
{
    static const QRegularExpression attribute(
        QStringLiteral("([^\\s\"'<>/=]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'<>]+))"));
    for (auto it = attribute.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        const QString value = match.captured(2) + match.captured(3) + match.captured(4);
        if (!IsUnsafeAttribute(name, value, Rules())) {
            if (name.startsWith(QLatin1String("on"), Qt::CaseInsensitive))
                std::abort();
            if (name.compare(QLatin1String("href"), Qt::CaseInsensitive) == 0)
                CheckKeptLink(value);
        }
        if (name.compare(QLatin1String("style"), Qt::CaseInsensitive) == 0)
            CheckKeptStyle(value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sanitized =
        SanitizeHtml(QString::fromUtf8(reinterpret_cast<const char*>(data), int(size)), StoredHtmlTags);
    CheckTags(sanitized);
    CheckAttributes(sanitized);
    return 0;
}
