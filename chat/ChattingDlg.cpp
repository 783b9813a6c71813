#include "ChattingDlg.h"

#include "common/foundation/Log.h"

ChattingDlg::ChattingDlg(quint64 room, QWidget* parent)
    : QWidget(parent)
    , room_(room)
{
    setObjectName(QStringLiteral("ChattingDlg"));
    setAttribute(Qt::WA_DeleteOnClose);
}

void ChattingDlg::OnEventUpdateAfterMsgs()
{
    WriteLog(2, QStringLiteral("ChattingDlg::OnEventUpdateAfterMsgs"), "[room:%llu]", qulonglong(room_));
}

void ChattingDlg::OnEventUpdateReadCount()
{
    WriteLog(2, QStringLiteral("ChattingDlg::OnEventUpdateReadCount"), "[room:%llu]", qulonglong(room_));
}
