#include "LinkText.h"

#include <QAbstractTextDocumentLayout>
#include <QRegExp>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

namespace {

// Hangul syllables (U+AC00..U+D7A3) directly behind an address belong to it.
const QString DocumentUrlPattern =
    QStringLiteral("(http://|https://)[0-9a-zA-Z.^/\uAC00-\uD7A3\\-_:~?=#&;+%!\\{\\}\\|\\[\\],@]+");
const QString InsertedUrlPattern =
    QStringLiteral("(http://|https://|www\\.)[0-9a-zA-Z./\uAC00-\uD7A3\\-_:~?=#&;+%!\\{\\}\\|\\[\\],@]+");

// The address is escaped: an "&amp;" typed in it stays as typed, in the text and in the target.
QString linkHtml(const QString& address)
{
    return QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped());
}

} // namespace

bool IsOpenableLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

void LinkifyUrls(QTextDocument* document)
{
    if (!document)
        return;
    const QRegExp address(DocumentUrlPattern);
    QTextCursor search(document);
    QTextCursor editBlock(document);
    editBlock.beginEditBlock();
    for (QTextCursor hit = document->find(address, search, QTextDocument::FindCaseSensitively); !hit.isNull();
         hit = document->find(address, search, QTextDocument::FindCaseSensitively)) {
        const QString text = hit.selectedText();
        hit.removeSelectedText();
        hit.insertHtml(linkHtml(text));
        hit.setPosition(hit.position() - text.length(), QTextCursor::KeepAnchor);
        search = hit;
    }
    editBlock.endEditBlock();
}

bool InsertTextWithLinks(const QString& text, QTextCursor& cursor)
{
    const QTextCharFormat plain = cursor.charFormat();
    cursor.beginEditBlock();
    QRegExp address(InsertedUrlPattern);
    bool found = false;
    int last = 0;
    for (int pos = address.indexIn(text, 0); pos >= 0;) {
        found = true;
        if (pos > last) {
            cursor.setCharFormat(plain);
            cursor.insertText(text.mid(last, pos - last));
        }
        const int length = address.matchedLength();
        cursor.insertHtml(linkHtml(address.cap(0)));
        last = pos + length;
        pos = address.indexIn(text, length > 0 ? last : last + 1);
    }
    if (last < text.length()) {
        cursor.setCharFormat(plain);
        cursor.insertText(text.mid(last));
    }
    cursor.endEditBlock();
    return found;
}

bool CopyFragmentHtml(QTextDocument* document, const QPoint& point, QString* link)
{
    if (!document || !document->documentLayout())
        return false;
    const int position = document->documentLayout()->hitTest(QPointF(point), Qt::ExactHit);
    if (position < 0)
        return false;
    QTextCursor cursor(document);
    cursor.setPosition(position);
    cursor.select(QTextCursor::WordUnderCursor);
    const QTextDocumentFragment fragment = cursor.selection();
    if (fragment.isEmpty())
        return false;
    const QString html = fragment.toHtml();
    if (html.isEmpty())
        return false;
    const QString startMark = QStringLiteral("<!--StartFragment-->");
    const int start = html.indexOf(startMark);
    if (start < 0)
        return false;
    QString body = html.mid(start + startMark.length());
    const int end = body.lastIndexOf(QStringLiteral("<!--EndFragment-->"));
    if (end >= 0)
        body.truncate(end);
    const QString anchor = QStringLiteral("<a href=\"");
    const int hrefStart = body.indexOf(anchor);
    if (hrefStart < 0)
        return false;
    const int valueStart = hrefStart + anchor.length();
    const int valueEnd = body.indexOf(QStringLiteral("\">"), valueStart);
    QString target = body.mid(valueStart, valueEnd < 0 ? -1 : valueEnd - valueStart);
    target.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    if (link)
        *link = target;
    return true;
}
