// Files of the member's cloud storage sent into the room, and rows dragged onto the window from the
// cloud picker or from the directory's organisation tree.
#include "ChattingDlg.h"

#include "MsgListModel.h"
#include "common/session/ShellServices.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/WindowPlacement.h"

#include <QMessageBox>
#include <QStyle>

namespace {

// Beside the window, bottoms level, on the side with more of the screen; the frames overlap by
// one frame width.
void PlaceBeside(QWidget* popup, QWidget* window)
{
    const int titleBar = popup->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int frame = popup->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const QRect beside = window->frameGeometry();
    QRect placed = popup->frameGeometry();
    placed.moveBottom(beside.bottom() - frame - titleBar);
    if (IsOnLeftHalfOfScreen(window))
        placed.moveLeft(beside.right() - frame);
    else
        placed.moveRight(beside.left() - frame);
    popup->move(placed.topLeft());
}

} // namespace

void ChattingDlg::OnCloudButtonClicked()
{
    if (cloudDlg_) {
        cloudDlg_->activateWindow();
        return;
    }
    ShellServices* shell = ShellServices::GetInstance();
    cloudDlg_ = shell ? shell->CreateCloudAttachDlg(team_, this) : nullptr;
    if (!cloudDlg_)
        return;
    cloudDlg_->setAttribute(Qt::WA_DeleteOnClose);
    connect(cloudDlg_, &CloudAttachDlg::sig_cloudAttach, this, &ChattingDlg::OnCloudAttach);
    cloudDlg_->show();
    PlaceBeside(cloudDlg_, this);
}

void ChattingDlg::OnCloudAttach(QVector<file_info>& files)
{
    // Stored files need no upload: each goes out as a file message naming it.
    for (const file_info& file : qAsConst(files)) {
        post_message_Arg arg;
        arg.room = roomInfo_.room;
        arg.type = MsgFile;
        arg.content = file.id;
        ++pendingPosts_;
        if (!api_.post_message(arg, this, reinterpret_cast<void*>(&ChattingDlg::_post_message_finished_callback))) {
            --pendingPosts_;
            AddNoticeRow(CloudFileFailedText());
        }
    }
}

QString ChattingDlg::CloudFileFailedText()
{
    return tr("A file from the cloud could not be sent.");
}

bool ChattingDlg::AcceptsDraggedRows(const QObject* source) const
{
    if (!source)
        return false;
    if (cloudDlg_ && source == cloudDlg_->GetDragSource())
        return true;
    quint64 team = 0;
    QVector<quint64> users;
    const ShellServices* shell = ShellServices::GetInstance();
    return shell && shell->GetDraggedMembers(source, team, users) && team != 0 && team == team_;
}

bool ChattingDlg::DropDraggedRows(const QObject* source)
{
    if (!AcceptsDraggedRows(source))
        return false;
    if (cloudDlg_ && source == cloudDlg_->GetDragSource()) {
        QVector<file_info> files;
        bool folder = false;
        cloudDlg_->GetSelectedFiles(files, folder);
        if (folder)
            MsgBox::InformationWithIcon(this, tr("Notice"), tr("Folders can not be added."), QMessageBox::Ok,
                                        QMessageBox::NoButton, QPixmap());
        OnCloudAttach(files);
        return true;
    }
    quint64 team = 0;
    QVector<quint64> users;
    ShellServices::GetInstance()->GetDraggedMembers(source, team, users);
    OnDropUser(users);
    return true;
}
