// The text-level half of the pasted-HTML clean-up on arbitrary bytes: the tag filter, the decisions
// on each attribute (event handlers, link schemes, style declarations) and the document's export,
// without the web engine that parses the page between them. fuzz_pasted_html replays what this
// target keeps through the whole paste, engine included.
#include "ExportedHtmlCheck.h"

#include "common/foundation/LinkText.h"
#include "common/widgets/HtmlCleanRules.h"
#include "common/widgets/HtmlCleanup.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextDocument>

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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sanitized =
        SanitizeHtml(QString::fromUtf8(reinterpret_cast<const char*>(data), int(size)), StoredHtmlTags);
    CheckTags(sanitized);
    CheckAttributes(sanitized);
    // The editor takes the cleaned page in and writes it out again, as a stored post does; links
    // are the engine's to drop, so only elements and handlers are looked for here.
    QTextDocument document;
    document.setHtml(sanitized);
    const QString exported = SanitizeHtml(document.toHtml(), StoredHtmlTags);
    CheckTags(exported);
    CheckExportedHtml(exported, LinkCheck::None);
    return 0;
}
