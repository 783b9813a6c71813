#include "HtmlCleanup.h"

#include "PastedHtmlCleaner.h"

#include <QRegExp>

QString SanitizeHtml(const QString& html, const QString& allowedTags)
{
    QString text = RemoveRegExpMatches(html, QStringLiteral("<xml>"), QStringLiteral("<\\/xml>"));
    text = RemoveRegExpMatches(text, QStringLiteral("<title>"), QStringLiteral("<\\/title>"));
    text = RemoveRegExpMatches(text, QStringLiteral("<script"), QStringLiteral("<\\/script>"));
    const QRegExp otherTags(QStringLiteral("<(?!\\s*\\/?(%1)\\b)[^>]+>").arg(allowedTags), Qt::CaseInsensitive);
    return text.remove(otherTags);
}

QString RemoveRegExpMatches(const QString& text, const QString& openPattern, const QString& closePattern)
{
    const QRegExp open(openPattern, Qt::CaseInsensitive);
    const QRegExp close(closePattern, Qt::CaseInsensitive);
    QString result = text;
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
