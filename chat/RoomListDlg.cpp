#include "RoomListDlg.h"

#include "app/HeadWidget.h"
#include "directory/TeamPool.h"

#include <algorithm>

int RoomNameUserCount = 10;

QString RoomListDlg::MakeRoomTitle(quint64 team, const QString& name, const QVector<quint64>& users)
{
    if (!name.isEmpty())
        return name;
    if (users.isEmpty())
        return tr("no chatting member");

    const quint64 me = HeadWidget::GetInstance()->GetMyUserIndex();
    TeamPool* pool = TeamPool::GetInstance();
    QStringList known;
    QStringList unknown;
    for (quint64 user : users) {
        if (user == me)
            continue;
        if (const user_info* info = pool->FindUser(team, user))
            known.append(info->name);
        else
            unknown.append(pool->GetEmptyUserInfo(team, user, 1).name);
    }
    std::sort(known.begin(), known.end());
    known.append(unknown);

    QString title;
    int count = 0;
    for (const QString& member : qAsConst(known)) {
        title += title.isEmpty() ? member : QStringLiteral(",%0").arg(member);
        if (++count == RoomNameUserCount) {
            title += QStringLiteral("...");
            break;
        }
    }
    return title;
}
