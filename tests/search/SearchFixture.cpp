/*
 * Prepares data for search tests on one shared loopback service and reads back the requests it
 * recorded. Messages and posts go through one helper that appends numbered hits to the service's
 * state under its mutex.
 */
#include "SearchFixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutexLocker>
#include <QWidget>

// Built on the first call and shared by every later one.
ServiceFixture& Service()
{
    static ServiceFixture fixture;
    return fixture;
}

QVector<feedgroups_info> DemoTeamList()
{
    QVector<feedgroups_info> list;
    for (const auto& [group, name] :
         {std::pair<quint64, const char*>{0, "Norvane Demo"}, {500, "Announcements"}, {DemoGroup, "Desktop client"}}) {
        feedgroups_info entry;
        entry.team = DemoTeam;
        entry.feedgroup = group;
        entry.groupname = QString::fromLatin1(name);
        list.append(entry);
    }
    return list;
}

namespace {
// Holds the lock from read to write-back, since toArray gives a copy that must be inserted again.
// make runs under that lock.
void AddEntries(const char* key, const QString& word, int count, const std::function<QJsonObject(int)>& make)
{
    LoopbackService& service = Service().service;
    QMutexLocker lock(&service.stateMutex());
    QJsonArray entries = service.state().value(QLatin1String(key)).toArray();
    for (int i = 0; i < count; ++i) {
        QJsonObject entry = make(i);
        entry.insert(QStringLiteral("text"), QStringLiteral("Hit %1 about %2").arg(i + 1).arg(word));
        entries.append(entry);
    }
    service.state().insert(QLatin1String(key), entries);
}
} // namespace

void AddMessages(const QString& word, int count)
{
    // Kept between calls, so ids never repeat while hit numbers restart at 1. The first entry gets
    // id 60001 and time 1766360001.
    static int next = 60000;
    AddEntries("messages", word, count, [](int i) {
        return QJsonObject{{"id", ++next}, {"room", 700}, {"user", 1002 + i % 3}, {"time", 1766300000 + next}};
    });
}

void AddPosts(const QString& word, int count)
{
    static int next = 70000;
    AddEntries("posts", word, count, [](int i) {
        return QJsonObject{{"id", ++next},
                           {"team", qint64(DemoTeam)},
                           {"group", qint64(DemoGroup)},
                           {"user", 1002 + i % 3},
                           {"time", 1766300000 + next}};
    });
}

QList<RecordedRequest> SearchRequests()
{
    QList<RecordedRequest> out;
    // Keeps recorded order.
    for (const RecordedRequest& r : Service().service.requests()) {
        if (r.path.contains("/search/") || r.path.contains("/feed/summary/"))
            out.append(r);
    }
    return out;
}
