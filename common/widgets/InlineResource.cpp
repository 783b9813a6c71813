/*
 * Tries an emoji lookup, then two spellings of a program resource path, and answers whatever is
 * left with a placeholder.
 */
#include "InlineResource.h"

#include "PixPool.h"

#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>

QVariant LoadInlineResource(int type, const QUrl& name, int side, bool programResources)
{
    if (type == QTextDocument::ImageResource) {
        // Counting code points rather than QChars lets an emoji stored as a surrogate pair still
        // have size 1.
        const QVector<uint> codes = name.toString().toUcs4();
        if (codes.size() == 1) {
            const QPixmap emoji = PixPool::GetInstance()->GetEmoji(codes.first(), side, side);
            if (!emoji.isNull())
                return emoji;
        }
        // qrc:/a.png has the path /a.png, so the added colon gives :/a.png, which QPixmap can
        // open.
        if (programResources && name.scheme() == QLatin1String("qrc")) {
            const QPixmap own(QLatin1Char(':') + name.path());
            if (!own.isNull())
                return own;
        }
        if (programResources && name.scheme().isEmpty() && name.path().startsWith(QLatin1String(":/"))) {
            const QPixmap own(name.path());
            if (!own.isNull())
                return own;
        }
        // A new QImage has uninitialised pixels, so it needs the fill.
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    // A non-null answer keeps the document from reading the named file itself.
    return QByteArray(" ");
}
