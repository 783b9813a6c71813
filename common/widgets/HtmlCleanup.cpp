/*
 * Cuts unwanted markup out of HTML text with regular expressions and leaves the finer clean-up to
 * PastedHtmlCleaner. SanitizeHtml works on the plain text and looks at tag names alone;
 * NormalizePastedHtml makes a cleaner for the one call and returns its answer. The constants are
 * ready-made lists that a caller can pass in as the allowed names.
 */
#include "HtmlCleanup.h"

#include "PastedHtmlCleaner.h"

#include <QRegExp>

const QString StoredHtmlTags =
    QStringLiteral("a|b|br|font|h[1-6]|p|s|span|strike|strong|style|table|tbody|td|tfoot|th|thead|tr|u|div");
const QStringList StoredHtmlAttributes = {
    QStringLiteral("bgcolor"), QStringLiteral("border"), QStringLiteral("cellspacing"), QStringLiteral("class"),
    QStringLiteral("colspan"), QStringLiteral("href"),   QStringLiteral("rowspan"),     QStringLiteral("style")};
// KeptStyleDeclarations looks for an entry anywhere in a declaration, so an entry can also be a
// property together with its value, like the last one.
const QStringList StoredHtmlStyleProperties = {
    QStringLiteral("background-color"), QStringLiteral("color"),           QStringLiteral("font-size"),
    QStringLiteral("font-weight"),      QStringLiteral("text-decoration"), QStringLiteral("-qt-paragraph-type:empty")};

QString SanitizeHtml(const QString& html, const QString& allowedTags)
{
    // The word boundary makes a name count only as a whole: an allowed "s" keeps the s tags but
    // not script.
    const QRegExp otherTags(QStringLiteral("<(?!\\s*\\/?(%1)\\b)[^>]+>").arg(allowedTags), Qt::CaseInsensitive);
    // Removing a tag joins the text around it, which can make another ("<s<x>cript>"): clean again
    // until nothing changes. Each round that changes something makes the text shorter.
    QString text = html;
    for (QString before; text != before;) {
        before = text;
        // Blocks go before single tags: with the tags gone first, the text between them could no
        // longer be found and would stay.
        text = RemoveRegExpMatches(text, QStringLiteral("<xml>"), QStringLiteral("<\\/xml>"));
        text = RemoveRegExpMatches(text, QStringLiteral("<title>"), QStringLiteral("<\\/title>"));
        text = RemoveRegExpMatches(text, QStringLiteral("<script"), QStringLiteral("<\\/script>"));
        text.remove(otherTags);
    }
    return text;
}

QString RemoveRegExpMatches(const QString& text, const QString& openPattern, const QString& closePattern)
{
    const QRegExp open(openPattern, Qt::CaseInsensitive);
    const QRegExp close(closePattern, Qt::CaseInsensitive);
    QString result = text;
    // The search resumes at a, where the text behind the removed block now begins. An opening
    // without a close ends the loop and stays in the text.
    for (int a = open.indexIn(result, 0); a >= 0; a = open.indexIn(result, a)) {
        const int b = close.indexIn(result, a);
        if (b < 0)
            break;
        result.remove(a, (b - a) + (closePattern.length() - 1));
    }
    return result;
}

QString NormalizePastedHtml(const QString& html, const QStringList& allowedAttributes,
                            const QStringList& allowedStyleProperties)
{
    return PastedHtmlCleaner().Normalize(html, allowedAttributes, allowedStyleProperties);
}
