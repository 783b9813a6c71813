#include "ChattingDlg.h"

#include "RoomListModel.h"
#include "common/foundation/Log.h"

ChattingDlg::ChattingDlg(qulonglong team, QWidget* parent)
    : QWidget(parent)
    , team_(team)
{
    setObjectName(QStringLiteral("ChattingDlg"));
    setAttribute(Qt::WA_DeleteOnClose);
}

void ChattingDlg::UpdateRoomInfo(RoomInfo& room)
{
    RoomListModel::MergeRoomInfo(room, roomInfo_);
    room.updateMask = 0;
}

void ChattingDlg::Refresh()
{
    update();
}

void ChattingDlg::RequestNewerMessages()
{
    WriteLog(2, QStringLiteral("ChattingDlg::RequestNewerMessages"), "[room:%llu]", qulonglong(roomInfo_.room));
}

bool ChattingDlg::IsEmojiPickerVisible() const
{
    return false;
}

void ChattingDlg::RepaintRoomMenu()
{
    update();
}

void ChattingDlg::SetPendingFiles(const QList<QUrl>& files)
{
    pendingFiles_ = files;
}

void ChattingDlg::SetPendingText(const QString& text)
{
    pendingText_ = text;
}

void ChattingDlg::OnDropFile(const QList<QUrl>& files)
{
    WriteLog(2, QStringLiteral("ChattingDlg::OnDropFile"), "[room:%llu, files:%d]", qulonglong(roomInfo_.room),
             files.size());
}

void ChattingDlg::SendText(const QString& text)
{
    WriteLog(2, QStringLiteral("ChattingDlg::SendText"), "[room:%llu, length:%d]", qulonglong(roomInfo_.room),
             text.size());
}

void ChattingDlg::OnEventUpdateAfterMsgs()
{
    WriteLog(2, QStringLiteral("ChattingDlg::OnEventUpdateAfterMsgs"), "[room:%llu]", qulonglong(roomInfo_.room));
}

void ChattingDlg::OnEventUpdateReadCount()
{
    WriteLog(2, QStringLiteral("ChattingDlg::OnEventUpdateReadCount"), "[room:%llu]", qulonglong(roomInfo_.room));
}
