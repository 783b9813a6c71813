#include "RoomListDlg.h"

#include "app/HeadWidget.h"
#include "common/Log.h"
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

RoomListDlg::RoomListDlg(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RoomListDlg"));
}

void RoomListDlg::OpenChatRoom(quint64 team, quint64 room, const QString& text, const QList<QUrl>& files,
                               const QVector<quint64>& users)
{
    WriteLog(2, QStringLiteral("RoomListDlg::OpenChatRoom"), "team[%llu] room[%llu] users[%d] files[%d]", team, room,
             users.size(), files.size());
    emit sig_OpenChatRoom(team, room, text, files, users);
}
