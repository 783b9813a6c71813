#include "RoomListDlg.h"

#include "api/Norvaneapi.h"
#include "common/session/ShellServices.h"

namespace {

void IgnoreResult(void*, post_message_Ret*) {}

} // namespace

void RoomListDlg::PostFileSendResult(int kind, quint64 room, const QString& peerName, const QString& listing)
{
    if (kind != 1 || room == 0 || !GetRoomInfo(room))
        return;
    const ShellServices* shell = ShellServices::GetInstance();
    QString text = QStringLiteral("%1 %2").arg(tr("[FileSend]"), tr("complete"));
    text += QStringLiteral(" (%1 -> %2)").arg(shell ? shell->GetMyName() : QString(), peerName);
    text += QStringLiteral("\n========================");
    if (!listing.isEmpty())
        text += QStringLiteral("\n%1").arg(listing);
    text += QStringLiteral("========================");
    if (!fileSendApi_)
        fileSendApi_ = new Norvaneapi(this);
    post_message_Arg arg;
    arg.room = room;
    arg.type = 1;
    arg.content = text;
    fileSendApi_->post_message(arg, this, reinterpret_cast<void*>(&IgnoreResult));
}
