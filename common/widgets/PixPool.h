#pragma once

#include <QHash>
#include <QMultiMap>
#include <QObject>
#include <QPixmap>
#include <QString>

class Norvaneapi;
class QWidget;
struct get_thumb_profile_Ret;

// The program-wide store of small pictures: members' profile thumbnails (in memory and in a
// scrambled disk cache, fetched on demand), other server thumbnails the views cache here, chat
// pictures and the emoji set. Views ask while painting; a missing profile picture is fetched once
// and the asking widget repainted when it has arrived. The caches outlive the object. GUI thread only.
class PixPool : public QObject
{
    Q_OBJECT
public:
    static PixPool* GetInstance();
    static void ReleaseInstance();

    // Emoji. LoadEmoji reads the set beside the program ("image/emoji" with its "emoji.dat");
    // LoadEmojiFrom reads it from another folder.
    void LoadEmoji();
    void LoadEmojiFrom(const QString& folder);
    // The emoji picture of a code point at width x height, scaled by the UI factor;
    // null when the set has no picture for it.
    QPixmap GetEmoji(quint32 code, int width, int height) const;
    // Stores (or replaces) the picture of one code point of the emoji set.
    void SetEmoji(quint32 code, const QPixmap& pixmap);
    // The pictures by code point, and each category's code points in hexadecimal; a category's
    // look-up gives the last listed first.
    const QHash<quint32, QPixmap>& EmojiMap() const;
    const QMultiMap<int, QString>& EmojiCategoryMap() const;

    // Chat pictures by URL or path, in memory only.
    QPixmap GetImage(const QString& key) const;
    bool AddImage(const QString& key, const QPixmap& pixmap);

    // Thumbnails by key, in memory and on disk.
    bool IsCached(const QString& key) const;
    QPixmap GetCachedPixmap(const QString& key, bool keepInMemory);
    bool AddPixmap(const QString& key, const QPixmap& pixmap, bool toDisk, bool toMemory);
    // "https://<host>/r<s>x<s><path>" with s the size scaled by the UI factor; empty unless host,
    // path, width and height are all set.
    static QString MakeThumbUrl(const QString& host, const QString& path, int width, int height, int size);

    // Profile pictures. The key is the member's picture URL with "_<size>x<size>" before the
    // extension of its last path segment, and also the address it is fetched from.
    QString GetProfileThumbKey(quint64 team, quint64 user, int size) const;
    static QString MakeProfileThumbKey(const QString& profileImage, int size);
    void RequestProfileThumb(Norvaneapi* api, quint64 team, quint64 user, int size, QWidget* widget);
    static void OnThumbProfileFinished(void* context, get_thumb_profile_Ret* ret);
    void RemovePending(const QString& key);
    bool IsPending(const QString& key) const;

    // Forgets the thumbnails, pending requests and chat pictures at sign-out; the emoji stay.
    void ClearCache();

    // Disk cache files: the picture encoded, then scrambled.
    static QString CacheFilePath(const QString& key);
    static bool FileExists(const QString& path);
    static QPixmap LoadPixmapFile(const QString& path);
    static bool ReadCacheFile(const QString& path, QPixmap& pixmap);
    static bool WriteCacheFile(const QString& path, const QPixmap& pixmap);
    // Writes the picture in place of an existing file; nothing when the file cannot be removed.
    static void ReplaceCacheFile(const QString& path, const QPixmap& pixmap);

    static constexpr const char* DefaultProfilePicture = ":/Norvane/image/img_profile.png";

private:
    PixPool() = default;

    static PixPool* instance_;
};
