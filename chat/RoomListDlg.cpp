#include "RoomListDlg.h"

#include "common/Log.h"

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
