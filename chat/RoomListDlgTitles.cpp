// The one rule that titles a room, and the member names the search looks in.
#include "RoomListDlg.h"

#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"

#include <algorithm>

namespace {

// The other members' names: those the pool knows, then the placeholders in member order.
void CollectNames(quint64 team, const QVector<quint64>& users, QStringList& known, QStringList& unknown)
{
    const quint64 me = SessionStore::GetInstance()->GetMyUserIndex();
    TeamPool* pool = TeamPool::GetInstance();
    for (quint64 user : users) {
        if (user == me)
            continue;
        if (const user_info* info = pool->FindUser(team, user))
            known.append(info->name);
        else
            unknown.append(pool->GetEmptyUserInfo(team, user, 1).name);
    }
}

// The names joined by ","; after limit names (0: none) "..." ends the text.
QString JoinNames(const QStringList& names, int limit)
{
    QString joined;
    int count = 0;
    for (const QString& member : names) {
        joined += joined.isEmpty() ? member : QStringLiteral(",%0").arg(member);
        if (limit > 0 && ++count == limit) {
            joined += QStringLiteral("...");
            break;
        }
    }
    return joined;
}

} // namespace

QString RoomListDlg::MakeRoomTitle(quint64 team, const QString& name, const QVector<quint64>& users)
{
    if (!name.isEmpty())
        return name;
    if (users.isEmpty())
        return tr("no chatting member");
    QStringList known;
    QStringList unknown;
    CollectNames(team, users, known, unknown);
    std::sort(known.begin(), known.end());
    return JoinNames(known + unknown, RoomNameUserCount);
}

QString RoomListDlg::MakeMemberNames(quint64 team, const QVector<quint64>& users)
{
    QStringList names;
    QStringList unknown;
    CollectNames(team, users, names, unknown);
    names += unknown;
    std::sort(names.begin(), names.end());
    return JoinNames(names, 0);
}
