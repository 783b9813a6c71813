#include "PixPool.h"

#include "DpiScale.h"
#include "PixmapHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

// The set is read once and kept for the process. Its list is read when the set is loaded, its
// pictures when the set is first asked for: decoding them stays off the way to the first window.
QHash<quint32, QPixmap>& decodedMap()
{
    static QHash<quint32, QPixmap> map;
    return map;
}

QString& pendingFolder()
{
    static QString folder;
    return folder;
}

QMultiMap<int, QString>& categoryMap()
{
    static QMultiMap<int, QString> map;
    return map;
}

const QString ListFileName = QStringLiteral("emoji.dat");

// "[n]" lines open category n (0 when n does not read); every other line is one code point of
// the current category. Lines before the first "[n]" land in category 0, which no picker shows.
void ReadCategories(const QByteArray& list)
{
    QMultiMap<int, QString>& categories = categoryMap();
    categories.clear();
    int category = 0;
    const QStringList lines = QString::fromUtf8(list).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.contains(QLatin1Char('['))) {
            QString number = line;
            number.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            category = number.trimmed().toInt();
        } else {
            categories.insert(category, line.simplified());
        }
    }
}

void DecodePictures(const QString& folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& file : files) {
        if (file.fileName() == ListFileName)
            continue;
        bool isCode = false;
        const quint32 code = file.baseName().toUInt(&isCode, 16);
        if (!isCode)
            continue;
        const QPixmap picture = LoadPixmap(file.filePath());
        if (!picture.isNull())
            decodedMap().insert(code, picture);
    }
}

QHash<quint32, QPixmap>& emojiMap()
{
    const QString folder = std::exchange(pendingFolder(), QString());
    if (!folder.isEmpty())
        DecodePictures(folder);
    return decodedMap();
}

} // namespace

void PixPool::LoadEmoji()
{
    const QString program = QCoreApplication::applicationDirPath();
    if (program.isEmpty())
        return;
    LoadEmojiFrom(program + QStringLiteral("/image/emoji"));
}

void PixPool::LoadEmojiFrom(const QString& folder)
{
    // Without the list nothing is loaded: a folder of pictures alone is no emoji set.
    QFile list(folder + QLatin1Char('/') + ListFileName);
    if (!list.open(QIODevice::ReadOnly))
        return;
    ReadCategories(list.readAll());
    emojiMap(); // a set loaded before is decoded first, so this one's pictures still win
    pendingFolder() = folder;
}

QPixmap PixPool::GetEmoji(quint32 code, int width, int height) const
{
    const QHash<quint32, QPixmap>& map = emojiMap();
    const auto it = map.constFind(code);
    if (it == map.constEnd())
        return QPixmap();
    QPixmap pixmap = it.value();
    if (pixmap.width() != width || pixmap.height() != height)
        pixmap = pixmap.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return ScalePixmapByDpi(pixmap);
}

void PixPool::SetEmoji(quint32 code, const QPixmap& pixmap)
{
    emojiMap().insert(code, pixmap); // after the pending set, which it replaces
}

const QHash<quint32, QPixmap>& PixPool::EmojiMap() const
{
    return emojiMap();
}

const QMultiMap<int, QString>& PixPool::EmojiCategoryMap() const
{
    return categoryMap();
}
