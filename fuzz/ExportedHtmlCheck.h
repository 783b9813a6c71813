#pragma once

#include <QRegularExpression>
#include <QString>

#include <cstdlib>

// Checks of exported HTML. Pasted text may say "onclick" or "javascript:" as words, and a font name
// may too; the export escapes every "<" of the text, so only tags are markup, and inside a tag only
// what stands outside the quoted values names an element or an attribute.

enum class LinkCheck
{
    Scripts,
    None
};

// Aborts when html holds a script, frame or image element or an event handler, and with
// LinkCheck::Scripts a javascript link too.
inline void CheckExportedHtml(const QString& html, LinkCheck links = LinkCheck::Scripts)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|'[^']*'"));
    static const QRegularExpression markup(QStringLiteral("^<\\s*/?\\s*(script|iframe|img)\\b|\\son[a-z]+\\s*="),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression link(QStringLiteral("\\s(href|src)\\s*=\\s*[\"']?\\s*javascript:"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QString element = it.next().captured();
        if (markup.match(QString(element).remove(quoted)).hasMatch() ||
            (links == LinkCheck::Scripts && link.match(element).hasMatch()))
            std::abort();
    }
}
