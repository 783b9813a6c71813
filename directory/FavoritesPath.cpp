/*
 * Joins group names into one path string and splits it back. Encoding runs per name before joining
 * and decoding per part after splitting, so a slash inside a name is never taken for a separator.
 */
#include "FavoritesPath.h"

namespace {

const QChar kSeparator = QLatin1Char('/');

} // namespace

QString EncodeFavoritesGroupName(const QString& name)
{
    // Splitting drops blank parts, so a blank name would vanish; a name of several blanks comes
    // back as one space.
    if (name.trimmed().isEmpty())
        return QStringLiteral("%20");
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('%'))
            out += QLatin1String("%25");
        else if (c == kSeparator)
            out += QLatin1String("%2F");
        else
            out += c;
    }
    return out;
}

QString DecodeFavoritesGroupName(const QString& part)
{
    if (!part.contains(QLatin1Char('%')))
        return part;
    QString out;
    out.reserve(part.size());
    // One pass from left to right, so decoded text isn't decoded again: "%252F" gives "%2F", not
    // "/".
    for (int i = 0; i < part.size(); ++i) {
        const QStringRef code = part.midRef(i, 3);
        if (code.compare(QLatin1String("%25"), Qt::CaseInsensitive) == 0) {
            out += QLatin1Char('%');
            i += 2;
        } else if (code.compare(QLatin1String("%2F"), Qt::CaseInsensitive) == 0) {
            out += kSeparator;
            i += 2;
        } else if (code == QLatin1String("%20")) {
            out += QLatin1Char(' ');
            i += 2;
        } else {
            // Any other percent sign, also one cut short at the end, is kept as it is.
            out += part.at(i);
        }
    }
    return out;
}

QString MakeFavoritesPath(const QStringList& names)
{
    QString path(kSeparator);
    for (const QString& name : names)
        path += EncodeFavoritesGroupName(name) + kSeparator;
    return path;
}

QStringList SplitFavoritesPath(const QString& path)
{
    QStringList names;
    const QStringList parts = path.split(kSeparator, Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // Trimming must come before decoding, or the space from "%20" would be lost.
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            names << DecodeFavoritesGroupName(trimmed);
    }
    return names;
}
