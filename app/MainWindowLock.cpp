// The app lock, the one way of bringing the program's window to the front, and the messages
// delivered to the running program (another start, the hot keys).
#include "MainWindow.h"

#include "ChangeViewWidget.h"
#include "HeadWidget.h"
#include "LoginDlg.h"
#include "TrayManager.h"

#include "chat/ChattingDlg.h"
#include "chat/QuickChatWidget.h"
#include "common/foundation/DockGeometry.h"
#include "common/foundation/Log.h"
#include "common/foundation/ReentryGuard.h"
#include "common/foundation/UserConfig.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "common/widgets/MagnetFrame.h"
#include "common/widgets/WindowPlacement.h"
#include "platform/SystemTray.h"

#include <QApplication>
#include <QTimer>

namespace {

// Windows that may show over the lock screen: menus, tool tips and modal boxes, which the
// lock closes or which belong to the lock screen itself.
bool MayShowWhileLocked(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || window->windowModality() != Qt::NonModal;
}

} // namespace

void MainWindow::OnStartAppLock()
{
    WriteLog(1, QStringLiteral("MainWindow::StartAppLock"), "");
    busy_ = true;
    ReentryGuard guard(&busy_);
    if (!signedIn_)
        return;
    if (!locked_)
        qApp->installEventFilter(this);
    locked_ = true;
    HideWindowsForLock();
    // One modal window per pass; the lock screen comes once none is left.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        QTimer::singleShot(GetPcTimings().lockSoonMs, this, &MainWindow::OnStartAppLock);
        return;
    }
    hide();
    ShowLoginDlg();
    if (trayManager_)
        trayManager_->ChangeTrayIcon();
}

void MainWindow::HideWindowsForLock()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // The tray icon stays: it shows the lock and opens the lock screen.
        if (!window->isWindow() || window->windowModality() != Qt::NonModal || !window->isVisible() || window == this ||
            window == loginDlg_ || SystemTray::IsTrayIconWindow(window))
            continue;
        // Chat windows come back minimised, so that the unlock does not cover the desktop with them.
        if (qobject_cast<ChattingDlg*>(window))
            connect(this, &MainWindow::sig_unLock, window, &QWidget::showMinimized, Qt::UniqueConnection);
        else
            connect(this, &MainWindow::sig_unLock, window, &QWidget::show, Qt::UniqueConnection);
        hiddenByLock_ << window;
        window->hide();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // While locked, a window that opens on its own (a pop-up, a notice) stays hidden and is not
    // brought back by the unlock: the unlock shows only what the member had open before.
    if (locked_ && event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window != this && window != loginDlg_ && !MayShowWhileLocked(window) &&
            !SystemTray::IsTrayIconWindow(window))
            window->hide();
    }
    if (event->type() == QEvent::WindowActivate)
        RaiseDockedForDialog(watched);
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ShowLoginDlg()
{
    if (!TryEnter(showLoginDlgBusy_))
        return;
    ReentryGuard guard(&showLoginDlgBusy_);
    if (loginDlg_) {
        if (loginDlg_->isVisible()) {
            loginDlg_->SetAppLockMode(true);
            ActivateWindowToFront(loginDlg_, true);
            return;
        }
        DeleteLoginDlg();
    }
    loginDlg_ = new LoginDlg;
    loginDlg_->setAttribute(Qt::WA_DeleteOnClose);
    loginDlg_->SetAppLockMode(true);
    loginDlg_->show();
    loginDlg_->activateWindow();
    WriteMainHandle();
}

void MainWindow::Unlock()
{
    locked_ = false;
    qApp->removeEventFilter(this);
    if (loginDlg_)
        loginDlg_->hide();
    emit sig_unLock();
    emit SessionStore::GetInstance()->sig_AppUnlocked();
    // The windows hidden by this lock are back; the next lock collects its own.
    disconnect(this, &MainWindow::sig_unLock, nullptr, nullptr);
    hiddenByLock_.clear();
    // A lock at start: the main window has not been shown since the sign-in.
    const bool firstShow = restoreLayoutPending_;
    OnShowMainAction();
    if (firstShow) {
        ShowChangeView(false, false);
        RestoreWindowOrder();
        MagnetFrame::UpdatePositions();
        HeadWidget::GetInstance()->ReloadNewsFeed();
    }
    reportedActive_ = false;
    CheckPcState(true);
    // The icon is put back whatever became of it during the lock (a restarted notification area,
    // a desktop that dropped it).
    if (trayManager_)
        trayManager_->CreateTrayIcon();
    if (!locked_ && !TeamPool::GetInstance()->HasTeams())
        CheckNoTeam(false);
}

void MainWindow::OnShowMainAction()
{
    if (busy_)
        return;
    if (locked_) {
        ShowLoginDlg();
        return;
    }
    if (loginDlg_ && !signedIn_) {
        ShowLogin();
        return;
    }
    if (!TeamPool::GetInstance()->HasTeams())
        return;
    if (changeView_ && MagnetFrame::IsAttached(changeView_))
        ShowChangeView(false, false);
    ActivateWindowToFront(this, true);
}

// The session's first show: whichever of the two windows the member left in front comes up in front.
void MainWindow::RestoreWindowOrder()
{
    if (changeView_ && changeView_->isVisible() && changeView_->WasLeftInFront())
        ActivateWindowToFront(changeView_, true);
    else if (isVisible())
        ActivateWindowToFront(this, true);
}

void MainWindow::ShowChangeView(bool select, bool colleagues)
{
    if (!signedIn_ || locked_ || !changeView_ || !TeamPool::GetInstance()->HasTeams())
        return;
    if (changeView_->isHidden())
        changeView_->show();
    if (changeView_->isMinimized())
        changeView_->showNormal();
    changeView_->raise();
    // Docked beside the main window, the two move together so that neither runs off the screen.
    if (MagnetFrame::IsAttached(changeView_) || IsDockedTo(changeView_->frameGeometry(), frameGeometry()))
        MoveWindowGroupIntoScreen({this, changeView_});
    else if (!IsWidgetOffScreen(changeView_))
        MoveWidgetIntoScreen(changeView_);
    if (select)
        changeView_->OnSelectView(colleagues ? ChangeViewWidget::ColleagueView : ChangeViewWidget::ConversationView);
}

void MainWindow::OnWindowMessage(int message)
{
    switch (message) {
    case kShowMainMessage:
        WriteLog(2, QStringLiteral("MainWindow::OnWindowMessage"), "Hand-over from another start (%d)", message);
        OnShowMainAction();
        break;
    case kQuickChatHotKey:
    case kMainHotKey:
        OnHotKey(message, std::nullopt);
        break;
    default:
        break;
    }
}

void MainWindow::OnHotKey(int message, std::optional<quint32> pressedAt)
{
    const UserConfig* account = GetUserConfig();
    const auto isDouble = [pressedAt](DoublePress& press) {
        return pressedAt ? press.Press(*pressedAt) : press.Press();
    };
    if (message == kQuickChatHotKey) {
        WriteLog(2, QStringLiteral("MainWindow::nativeEvent"), "WM_USER_QUICK_CHAT");
        // A refused press leaves the previous one in place.
        if (!signedIn_ || locked_ || !account || !account->GetEnableQuickChat())
            return;
        if (isDouble(quickChatPress_))
            QuickChatWidget::GetInstance()->ResetAndShow();
        return;
    }
    if (!signedIn_ || !account || !account->GetEnableQuickMain())
        return;
    if (isDouble(mainPress_))
        OnShowMainAction();
}
