#include "ReceivedPath.h"

#include "common/foundation/FileNameHelpers.h"

#include <QFileInfo>
#include <QStringList>

namespace {

bool IsInside(const QString& path, const QString& folder)
{
    if (path == folder)
        return true;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

} // namespace

bool IsPlainNodeName(QStringView name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    const bool drivePrefix =
        name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).unicode() < 128 && name.at(0).isLetter();
    return !drivePrefix;
}

bool CleanNodeName(QStringView name, QString& clean, QString& why)
{
    clean.clear();
    if (name.isEmpty())
        why = QStringLiteral("the name is empty");
    else if (name == QLatin1String(".") || name == QLatin1String(".."))
        why = QStringLiteral("the name stands for a folder above or the folder itself");
    else if (name.contains(QLatin1Char('/')))
        why = QStringLiteral("the name holds a folder separator \"/\"");
    else if (name.contains(QChar(0)))
        why = QStringLiteral("the name holds a NUL character");
    else
        why.clear();
    if (!why.isEmpty())
        return false;
    QString plain = name.toString();
    // A "\\" is a separator elsewhere, here part of the name: it stays, as "_", like ":".
    plain.replace(QLatin1Char('\\'), QLatin1Char('_'));
    // Names ending in dots and blanks cannot be opened on some systems, and hide what they are.
    while (!plain.isEmpty() && (plain.endsWith(QLatin1Char('.')) || plain.endsWith(QLatin1Char(' ')) ||
                                plain.back().category() == QChar::Other_Control))
        plain.chop(1);
    clean = SanitizeFileName(plain);
    // The length limit may cut a long name just before dots or blanks; they go too, so a cleaned
    // name cleans to itself.
    while (clean.size() > 1 && (clean.endsWith(QLatin1Char('.')) || clean.endsWith(QLatin1Char(' '))))
        clean.chop(1);
    return true;
}

QString PathUnderFolder(const QString& saveFolder, const QString& relativePath)
{
    const QString root = QFileInfo(saveFolder).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return QString();
    QString path = root;
    bool existing = true; // below a part that does not exist, nothing exists either
    for (const QString& name : relativePath.split(QLatin1Char('/'))) {
        if (!IsPlainNodeName(name))
            return QString();
        path += (path.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + name;
        if (!existing)
            continue;
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink()) {
            existing = false;
            continue;
        }
        path = info.canonicalFilePath();
        if (path.isEmpty() || !IsInside(path, root))
            return QString();
    }
    return path;
}
