/*
 * Rewrites the picture references in the service's state so that they lead to its own file server,
 * port included. PublishPictureAddresses holds the state mutex throughout and walks the records
 * with ForEachRecord. A second run changes nothing more, because finished addresses no longer
 * match the tests.
 */
#include "PictureAddresses.h"

#include "LoopbackService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMutexLocker>

namespace {

// A record's thumbnail host with the port; a host that names one already stays.
void AddThumbnailPort(QJsonObject& record, const QString& hostAndPort)
{
    QJsonObject thumbnail = record.value(QStringLiteral("thumbnail")).toObject();
    const QString host = thumbnail.value(QStringLiteral("host")).toString();
    // A record without a thumbnail stops here, so none is made up for it. Otherwise the whole host
    // is replaced, not just extended by the port.
    if (host.isEmpty() || host.contains(QLatin1Char(':')))
        return;
    thumbnail.insert(QStringLiteral("host"), hostAndPort);
    record.insert(QStringLiteral("thumbnail"), thumbnail);
}

// Applies change to every object of the array under key.
template<class Change>
void ForEachRecord(QJsonObject& holder, const QString& key, Change change)
{
    QJsonArray records = holder.value(key).toArray();
    for (int i = 0; i < records.size(); ++i) {
        QJsonObject record = records.at(i).toObject();
        change(record);
        records.replace(i, record);
    }
    holder.insert(key, records);
}

} // namespace

void PublishPictureAddresses(LoopbackService& service)
{
    const QString hostAndPort =
        QStringLiteral("%1:%2").arg(LoopbackService::host(ServiceRole::File)).arg(service.port());
    QMutexLocker lock(&service.stateMutex());
    QJsonObject& state = service.state();
    ForEachRecord(state, QStringLiteral("users"), [&service](QJsonObject& member) {
        const QString picture = member.value(QStringLiteral("profile_image")).toString();
        if (picture.startsWith(QLatin1Char('/')))
            member.insert(QStringLiteral("profile_image"), service.url(ServiceRole::File, picture).toString());
    });
    for (const char* key : {"files", "feedgroups"})
        ForEachRecord(state, QLatin1String(key), [&](QJsonObject& record) { AddThumbnailPort(record, hostAndPort); });
    QJsonObject storage = state.value(QStringLiteral("storage")).toObject();
    // keys() returns a separate list, so inserting into `storage` does not disturb the loop. Each
    // team's object is a copy and must be put back, as must `storage` itself at the end.
    for (const QString& team : storage.keys()) {
        QJsonObject teamStorage = storage.value(team).toObject();
        for (const char* key : {"entries", "stash"})
            ForEachRecord(teamStorage, QLatin1String(key),
                          [&](QJsonObject& entry) { AddThumbnailPort(entry, hostAndPort); });
        storage.insert(team, teamStorage);
    }
    state.insert(QStringLiteral("storage"), storage);
}
