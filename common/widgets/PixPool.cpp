#include "PixPool.h"

#include "DpiScale.h"
#include "PixmapHelpers.h"

#include "api/Norvaneapi.h"
#include "common/session/TeamPool.h"

#include <QFile>
#include <QMap>
#include <QPointer>
#include <QVector>
#include <QWidget>

namespace {

// A key being fetched, and the API object fetching it: a request that dies with its object
// never calls back, so its key must not block the next request.
struct Pending
{
    QString key;
    QPointer<Norvaneapi> api;
};

// The caches outlive the pool object itself.
struct Store
{
    QMap<QString, QPixmap> thumbnails; // by key
    QHash<QString, QPixmap> images;    // chat pictures by URL or path
    QVector<Pending> pending;          // in request order
};

Store& store()
{
    static Store s;
    return s;
}

int FindPending(const QString& key)
{
    const QVector<Pending>& pending = store().pending;
    for (int i = 0; i < pending.size(); ++i) {
        if (pending.at(i).key == key)
            return i;
    }
    return -1;
}

// A fetch that cannot be made or has failed: the default picture stands in for the session, in
// memory only, so the views stop asking and the next sign-in asks the server again.
void UseDefaultPicture(const QString& key)
{
    // Loading by path goes through Qt's pixmap cache, so the resource is decoded once.
    PixPool::GetInstance()->AddPixmap(key, LoadPixmap(QString::fromLatin1(PixPool::DefaultProfilePicture)), false,
                                      true);
}

} // namespace

PixPool* PixPool::instance_ = nullptr;

PixPool* PixPool::GetInstance()
{
    if (!instance_)
        instance_ = new PixPool;
    return instance_;
}

void PixPool::ReleaseInstance()
{
    delete instance_;
    instance_ = nullptr;
}

QPixmap PixPool::GetImage(const QString& key) const
{
    return key.isEmpty() ? QPixmap() : store().images.value(key);
}

bool PixPool::AddImage(const QString& key, const QPixmap& pixmap)
{
    if (key.isEmpty() || pixmap.isNull())
        return false;
    store().images.insert(key, pixmap);
    return true;
}

bool PixPool::IsCached(const QString& key) const
{
    return store().thumbnails.contains(key) || (!key.isEmpty() && FileExists(CacheFilePath(key)));
}

QPixmap PixPool::GetCachedPixmap(const QString& key, bool keepInMemory)
{
    if (key.isEmpty())
        return QPixmap();
    const auto it = store().thumbnails.constFind(key);
    if (it != store().thumbnails.constEnd())
        return it.value();
    const QString path = CacheFilePath(key);
    if (QFile(path).size() <= 0)
        return QPixmap();
    const QPixmap pixmap = LoadPixmapFile(path);
    if (keepInMemory && !pixmap.isNull())
        store().thumbnails.insert(key, pixmap);
    return pixmap;
}

bool PixPool::AddPixmap(const QString& key, const QPixmap& pixmap, bool toDisk, bool toMemory)
{
    if (pixmap.isNull())
        return false;
    if (toMemory)
        store().thumbnails.insert(key, pixmap);
    if (toDisk && !key.isEmpty())
        WriteCacheFile(CacheFilePath(key), pixmap);
    return true;
}

QString PixPool::MakeThumbUrl(const QString& host, const QString& path, int width, int height, int size)
{
    if (host.isEmpty() || path.isEmpty() || width == 0 || height == 0)
        return QString();
    const int scaled = ScaleByDpi(size);
    return QStringLiteral("https://%1/r%2x%3%4").arg(host).arg(scaled).arg(scaled).arg(path);
}

QString PixPool::GetProfileThumbKey(quint64 team, quint64 user, int size) const
{
    const user_info* member = TeamPool::GetInstance()->FindUser(team, user);
    return member ? MakeProfileThumbKey(member->profile_image, size) : QString();
}

QString PixPool::MakeProfileThumbKey(const QString& profileImage, int size)
{
    if (profileImage.isEmpty())
        return QString();
    // Only the extension of the last path segment moves behind the size; dots of the host, of
    // folders and of the query stay where they are.
    const int schemeEnd = profileImage.indexOf(QLatin1String("://"));
    const int pathStart = schemeEnd < 0 ? 0 : profileImage.indexOf(QLatin1Char('/'), schemeEnd + 3);
    int end = profileImage.size();
    for (const QChar stop : {QLatin1Char('?'), QLatin1Char('#')}) {
        const int at = profileImage.indexOf(stop, qMax(pathStart, 0));
        if (at >= 0)
            end = qMin(end, at);
    }
    int dot = -1;
    if (pathStart >= 0) {
        const int segment = profileImage.lastIndexOf(QLatin1Char('/'), end - 1);
        dot = profileImage.lastIndexOf(QLatin1Char('.'), end - 1);
        if (dot <= segment)
            dot = -1;
    }
    const int cut = dot < 0 ? end : dot;
    return profileImage.left(cut) + QStringLiteral("_%1x%2").arg(size).arg(size) + profileImage.mid(cut);
}

void PixPool::RequestProfileThumb(Norvaneapi* api, quint64 team, quint64 user, int size, QWidget* widget)
{
    const QString key = GetProfileThumbKey(team, user, size);
    if (key.isEmpty() || IsCached(key) || IsPending(key))
        return;
    get_thumb_profile_Arg arg;
    arg.url = key;
    arg.spare2 = user;
    arg.spare3 = widget;
    store().pending.append({key, api});
    if (!api || !api->get_thumb_profile(arg, this, reinterpret_cast<void*>(&PixPool::OnThumbProfileFinished))) {
        RemovePending(key);
        UseDefaultPicture(key);
    }
}

// Works on the process-wide caches only, so a pool object released meanwhile does no harm.
void PixPool::OnThumbProfileFinished(void*, get_thumb_profile_Ret* ret)
{
    const QString& key = ret->arg.url;
    PixPool::GetInstance()->RemovePending(key);
    if (ret->code == 6) // aborted: the next paint asks again
        return;
    QPixmap pixmap;
    if (ret->code != 0 || !pixmap.loadFromData(ret->image)) {
        // An empty or undecodable answer counts as a failure too; otherwise every repaint would
        // ask again.
        UseDefaultPicture(key);
        return;
    }
    PixPool::GetInstance()->AddPixmap(key, pixmap, true, true);
    if (ret->arg.spare3)
        ret->arg.spare3->update();
}

void PixPool::RemovePending(const QString& key)
{
    const int at = FindPending(key);
    if (at >= 0)
        store().pending.remove(at);
}

bool PixPool::IsPending(const QString& key) const
{
    const int at = FindPending(key);
    if (at < 0)
        return false;
    if (store().pending.at(at).api)
        return true;
    store().pending.remove(at);
    return false;
}

void PixPool::ClearCache()
{
    store().thumbnails.clear();
    store().pending.clear();
    store().images.clear();
}
