// The popups of new chat messages, which the room list asks the change view for.
#include "ChangeViewWidget.h"

#include "MainWindow.h"

#include "chat/RoomListDlg.h"
#include "common/foundation/NotifySound.h"
#include "common/foundation/UserConfig.h"
#include "settings/MsgNotifyDlg.h"

void ChangeViewWidget::ShowMsgNotify(const RoomInfo* ri)
{
    if (!ri || !MainWindow::GetInstance()->IsSessionStarted())
        return;
    auto* popup = new MsgNotifyDlg(*ri);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->show();
    connect(popup, &QObject::destroyed, this, &ChangeViewWidget::OnDestryedMsgNotifyDlg);

    if (!roomListDlg_ || !roomListDlg_->GetChattingDlg(ri->room))
        return;
    const UserConfig* account = GetUserConfig();
    if (account && account->GetMessageSoundOn())
        PlayNotifySound(0);
}

void ChangeViewWidget::OnDestryedMsgNotifyDlg(QObject*) {}
