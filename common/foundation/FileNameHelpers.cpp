#include "FileNameHelpers.h"

#include "platform/ModuleInfo.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>

namespace {

constexpr int MaxFileNameBytes = 255;

bool IsReservedDeviceName(const QString& name)
{
    static const QStringList reserved = {
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),  QStringLiteral("NUL"),
        QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
        QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
        QStringLiteral("LPT8"), QStringLiteral("LPT9"),
    };
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed();
    return reserved.contains(stem, Qt::CaseInsensitive);
}

// The text cut at its end to at most bytes UTF-8 bytes, never inside a character.
QString FitBytes(QString text, int bytes)
{
    while (!text.isEmpty() && text.toUtf8().size() > bytes) {
        text.chop(1);
        if (!text.isEmpty() && QChar(text.back()).isHighSurrogate())
            text.chop(1);
    }
    return text;
}

// Cuts the name to the byte limit, keeping a short extension whole.
QString LimitLength(const QString& name)
{
    if (name.toUtf8().size() <= MaxFileNameBytes)
        return name;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 && name.size() - dot <= 16 ? name.mid(dot) : QString();
    const QString base = name.left(name.size() - extension.size());
    return FitBytes(base, MaxFileNameBytes - extension.toUtf8().size()) + extension;
}

struct SplitPath
{
    QString folder; // keeps its trailing "/"; empty when the path has none
    QString name;
};

SplitPath Split(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return {path.left(slash + 1), path.mid(slash + 1)};
}

} // namespace

QString SanitizeFileName(const QString& name)
{
    const QString plain = name.mid(qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    QString result;
    result.reserve(plain.size());
    for (const QChar c : plain) {
        if (c.category() == QChar::Other_Control)
            continue;
        result += QStringLiteral(":*?\"<>|").contains(c) ? QLatin1Char('_') : c;
    }
    result = result.trimmed();
    while (result.endsWith(QLatin1Char('.')) && result != QLatin1String(".") && result != QLatin1String(".."))
        result.chop(1);
    if (result.isEmpty())
        return QStringLiteral("_");
    if (result == QLatin1String(".") || result == QLatin1String("..") || IsReservedDeviceName(result))
        result.prepend(QLatin1Char('_'));
    return LimitLength(result);
}

QString MakeUniqueFileName(const QString& path)
{
    const SplitPath split = Split(path);
    const QString name = SanitizeFileName(split.name);
    QString current = split.folder + name;
    if (!QFileInfo::exists(current))
        return current;
    const QStringList parts = name.split(QLatin1Char('.'));
    QString base = name;
    QString extension;
    if (parts.size() >= 2) {
        extension = parts.last();
        base.clear();
        for (int i = 0; i < parts.size() - 1; ++i)
            base = base.isEmpty() ? parts[i] : base + QLatin1Char('.') + parts[i];
    }
    for (int n = 1; QFileInfo::exists(current); ++n) {
        current = extension.isEmpty() ? QStringLiteral("%1%2(%3)").arg(split.folder, base).arg(n)
                                      : QStringLiteral("%1%2(%3).%4").arg(split.folder, base).arg(n).arg(extension);
    }
    return current;
}

QString MakeNumberedFileName(const QString& path, const QString& extension)
{
    if (path.isEmpty())
        return QString();
    const SplitPath split = Split(path);
    const QString base = SanitizeFileName(split.name).section(QLatin1Char('.'), 0, 0);
    QString candidate;
    do {
        QElapsedTimer clock;
        clock.start();
        const quint32 number = quint32(clock.msecsSinceReference());
        // The number and extension stay whole; a long name gives way so the whole fits the limit.
        const QString suffix = QStringLiteral("_%1.%2").arg(number).arg(extension);
        candidate = split.folder + FitBytes(base, MaxFileNameBytes - suffix.toUtf8().size()) + suffix;
    } while (QFileInfo::exists(candidate));
    return candidate;
}

QString GetFileExtension(const QString& path)
{
    const QStringList parts = Split(path).name.split(QLatin1Char('.'));
    return parts.size() == 1 ? QString() : parts.last();
}

int FileTypeByExtension(const QString& fileName)
{
    static const QStringList video = {QStringLiteral("avi"), QStringLiteral("mpg"), QStringLiteral("mpeg"),
                                      QStringLiteral("wmv"), QStringLiteral("flv"), QStringLiteral("mp4"),
                                      QStringLiteral("mov")};
    static const QStringList image = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("tif")};
    const QString extension = fileName.section(QLatin1Char('.'), -1);
    if (video.contains(extension, Qt::CaseInsensitive))
        return 3;
    if (image.contains(extension, Qt::CaseInsensitive))
        return 2;
    return 1;
}

QString GetFileVersionText(const QString& filePath)
{
    return filePath.isEmpty() ? QString() : ModuleInfo::Current().FileVersion(filePath);
}
