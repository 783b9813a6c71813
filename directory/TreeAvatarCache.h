#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

// The round profile pictures of the tree's rows, made once per (thumbnail key, size, device pixel
// ratio) from the pixmap pool, so that a paint neither rescales nor reads the disk. A key without a
// picture is asked of the pool again only once its fetch has ended or after Forget.
class TreeAvatarCache
{
public:
    static constexpr int MaxEntries = 2048;

    // The round picture of the key at size x size logical pixels; null while the pool has none.
    QPixmap Get(const QString& key, int size, qreal ratio);
    // The round form of a picture that no key names (the default picture).
    QPixmap Round(const QPixmap& source, int size, qreal ratio);
    // The next Get of the key asks the pool again.
    void Forget(const QString& key);
    void Clear() { entries_.clear(); }

private:
    struct Entry
    {
        QPixmap round; // null while the pool has no picture
        bool sawPending = false;
    };
    using EntryKey = QString;

    static EntryKey MakeEntryKey(const QString& key, int size, qreal ratio);
    static QPixmap MakeRound(const QPixmap& source, int size, qreal ratio);

    QHash<EntryKey, Entry> entries_;
    QHash<QString, QStringList> entryKeysOf_; // thumbnail key -> its entries, for Forget
};
