#include "PixPool.h"

#include "DpiScale.h"

#include <QHash>

namespace {

// The caches outlive the pool object itself.
QHash<quint32, QPixmap>& emojiMap()
{
    static QHash<quint32, QPixmap> map;
    return map;
}

} // namespace

PixPool* PixPool::instance_ = nullptr;

PixPool* PixPool::GetInstance()
{
    if (!instance_)
        instance_ = new PixPool;
    return instance_;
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
    emojiMap().insert(code, pixmap);
}
