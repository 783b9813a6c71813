// The head bar's actions that the tray menu offers as well.
#include "HeadWidget.h"

#include "MainWindow.h"

#include "common/widgets/VersionDlg.h"
#include "common/widgets/WindowPlacement.h"

void HeadWidget::OnDepartmentViewAction()
{
    MainWindow::GetInstance()->ShowChangeView(true, true);
}

void HeadWidget::OnRoomViewAction()
{
    MainWindow::GetInstance()->ShowChangeView(true, false);
}

void HeadWidget::OnVersionAction()
{
    if (!versionDlg_) {
        auto* dialog = new VersionDlg;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Modal: it may show over the lock screen, which it tells nothing about the session.
        dialog->setWindowModality(Qt::ApplicationModal);
        versionDlg_ = dialog;
    }
    ActivateWindowToFront(versionDlg_, true);
}

void HeadWidget::OnAppLockAction()
{
    MainWindow::GetInstance()->OnStartAppLock();
}
