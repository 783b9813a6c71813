/*
 * Turns pixmaps into antialiased circles and keeps them under a text key made of name, logical
 * size and pixel ratio. Get answers from entries_ first and goes to the pool only for a missing
 * entry or one whose fetch has ended; entryKeysOf_ lists the entries of a name, so that Forget can
 * drop every size of it.
 */
#include "TreeAvatarCache.h"

#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"

#include <QPainter>
#include <QPainterPath>

TreeAvatarCache::EntryKey TreeAvatarCache::MakeEntryKey(const QString& key, int size, qreal ratio)
{
    return QStringLiteral("%1|%2|%3").arg(key).arg(size).arg(ratio);
}

QPixmap TreeAvatarCache::MakeRound(const QPixmap& source, int size, qreal ratio)
{
    const int device = qRound(size * ratio);
    QPixmap round(device, device);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, device, device));
    painter.setClipPath(circle);
    painter.drawPixmap(round.rect(), CropPixmapToFill(source, device, device));
    painter.end();
    // Set last, since the painter above works in device pixels: size 40 at ratio 1.5 gives a 60 x
    // 60 pixmap that then shows as 40 x 40.
    round.setDevicePixelRatio(ratio);
    return round;
}

QPixmap TreeAvatarCache::Round(const QPixmap& source, int size, qreal ratio)
{
    // The empty name cannot clash with an entry of Get, which refuses empty keys.
    const EntryKey entryKey = MakeEntryKey(QString(), size, ratio);
    auto it = entries_.find(entryKey);
    if (it == entries_.end())
        it = entries_.insert(entryKey, {MakeRound(source, size, ratio), false});
    return it->round;
}

QPixmap TreeAvatarCache::Get(const QString& key, int size, qreal ratio)
{
    if (key.isEmpty())
        return QPixmap();
    PixPool* pool = PixPool::GetInstance();
    const EntryKey entryKey = MakeEntryKey(key, size, ratio);
    auto it = entries_.find(entryKey);
    if (it != entries_.end()) {
        if (!it->round.isNull())
            return it->round;
        // A fetch under way ends with the picture or the default one in memory: ask again then.
        if (pool->IsPending(key)) {
            it->sawPending = true;
            return QPixmap();
        }
        // No fetch was seen for this null entry, so there is no end to wait for: the answer stays
        // null until Forget.
        if (!it->sawPending)
            return QPixmap();
        entries_.erase(it);
    }
    // At 2048 entries everything goes, pictures made by Round included, and is made again on
    // demand.
    if (entries_.size() >= MaxEntries) {
        entries_.clear();
        entryKeysOf_.clear();
    }
    const QPixmap picture = pool->GetCachedPixmap(key, true);
    Entry entry;
    if (!picture.isNull())
        entry.round = MakeRound(picture, size, ratio);
    else
        entry.sawPending = pool->IsPending(key);
    entries_.insert(entryKey, entry);
    QStringList& keys = entryKeysOf_[key];
    if (!keys.contains(entryKey))
        keys << entryKey;
    return entry.round;
}

void TreeAvatarCache::Forget(const QString& key)
{
    const QStringList keys = entryKeysOf_.take(key);
    for (const QString& entryKey : keys)
        entries_.remove(entryKey);
}
