// The popups of new chat messages, which the room list asks the change view for.
#include "ChangeViewWidget.h"

#include "MainWindow.h"

#include "chat/RoomListDlg.h"
#include "common/foundation/NotifySound.h"
#include "common/foundation/UserConfig.h"
#include "common/session/SessionStore.h"
#include "settings/MsgNotifyDlg.h"

#include <QApplication>

void ChangeViewWidget::ShowMsgNotify(const RoomInfo* ri)
{
    if (!ri || !MainWindow::GetInstance()->IsSessionStarted())
        return;
    const RoomInfo room = *ri;
    SessionStore::GetInstance()->WhenTeamsLoaded(this, [this, room] { PopUpMessage(room); });
    if (!roomListDlg_)
        return;

    if (!roomListDlg_->GetChattingDlg(ri->room)) {
        // The room's window waits minimised in the task bar, flashing until it is looked at.
        if (QWidget* window = roomListDlg_->ShowChattingDlg(ri, true, {}, QString()))
            QApplication::alert(window, 0);
        return;
    }
    const UserConfig* account = GetUserConfig();
    if (account && account->GetMessageSoundOn())
        PlayNotifySound(0);
}

void ChangeViewWidget::PopUpMessage(const RoomInfo& room)
{
    // The member's own index may have come only with the teams: an own message shows nothing.
    if (!MainWindow::GetInstance()->IsSessionStarted() || room.user == SessionStore::GetInstance()->GetMyUserIndex())
        return;
    auto* popup = new MsgNotifyDlg(room);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->show();
    connect(popup, &QObject::destroyed, this, &ChangeViewWidget::OnDestryedMsgNotifyDlg);
    if (roomListDlg_)
        connect(popup, &MsgNotifyDlg::sig_ViewRoom, roomListDlg_, &RoomListDlg::OnNotifyWidgetClicked);
}

void ChangeViewWidget::OnDestryedMsgNotifyDlg(QObject*) {}
