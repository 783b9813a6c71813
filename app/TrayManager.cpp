#include "TrayManager.h"

#include "HeadWidget.h"
#include "MainWindow.h"

#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"
#include "common/session/TeamPool.h"
#include "common/widgets/MenuPlacement.h"
#include "common/widgets/PixmapHelpers.h"
#include "platform/SystemTray.h"
#include "settings/NotifyWidget.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {

const char* const PictureNames[tis_count] = {"tray_signed_out",  "tray_active",    "tray_away",
                                             "tray_active_news", "tray_away_news", "tray_locked"};

} // namespace

TrayManager::TrayManager(QObject* parent)
    : QObject(parent)
{
    for (int state = 0; state < tis_count; ++state)
        icons_[state] = Picture(TrayIconState(state));
}

TrayManager::~TrayManager()
{
    RemoveTrayIcon();
}

QIcon TrayManager::Picture(TrayIconState state)
{
    const QString base = QStringLiteral(":/Norvane/image/tray/%1").arg(QLatin1String(PictureNames[state]));
    QIcon icon;
    for (const QString& file : {base + QLatin1String(".png"), base + QLatin1String("@2x.png")}) {
        const QPixmap picture = LoadPixmap(file);
        if (!picture.isNull())
            icon.addPixmap(picture);
    }
    return icon;
}

void TrayManager::Initialize(MainWindow* window)
{
    if (!window || mainWindow_)
        return;
    mainWindow_ = window;
    HeadWidget* head = HeadWidget::GetInstance();
    mainAction_ = AddAction(QT_TR_NOOP("Main Window"), [window] { window->OnShowMainAction(); });
    colleaguesAction_ = AddAction(QT_TR_NOOP("Colleagues"), [head] { head->OnDepartmentViewAction(); });
    conversationsAction_ = AddAction(QT_TR_NOOP("Conversations"), [head] { head->OnRoomViewAction(); });
    QAction* version = AddAction(QT_TR_NOOP("Version"), [head] { head->OnVersionAction(); });
    lockAction_ = AddAction(QT_TR_NOOP("Switch to lock mode"), [head] { head->OnAppLockAction(); });
    logOutAction_ = AddAction(QT_TR_NOOP("Log out"), [head] { head->OnLogOutAction(); });
    QAction* quit = AddAction(QT_TR_NOOP("Quit"), [head] { head->OnQuitAction(); });
    for (QAction* action : {mainAction_, colleaguesAction_, conversationsAction_, lockAction_, logOutAction_})
        action->setEnabled(false);

    menu_ = new QMenu(window);
    menu_->addActions({mainAction_, colleaguesAction_, conversationsAction_});
    menu_->addSeparator();
    menu_->addActions({version, lockAction_, logOutAction_, quit});

    trayIcon_ = new QSystemTrayIcon(this);
    connect(trayIcon_, &QSystemTrayIcon::activated, this, &TrayManager::OnTrayAction);
    connect(trayIcon_, &QSystemTrayIcon::messageClicked, this, &TrayManager::OnTrayBaloonClicked);
    CreateTrayIcon();
}

QAction* TrayManager::AddAction(const char* text, std::function<void()> run)
{
    auto* action = new QAction(tr(text), mainWindow_);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return action;
}

TrayIconState TrayManager::CurrentState() const
{
    if (!mainWindow_)
        return tis_signed_out;
    const NotifyWidget* notices = mainWindow_->GetNotifyWidget();
    return TrayIconStateFor(mainWindow_->IsSessionStarted(), mainWindow_->IsAppLocked(),
                            mainWindow_->IsReportedActive(), notices ? notices->GetInformFeedCount() : 0);
}

QIcon TrayManager::CurrentPicture() const
{
    return icons_[CurrentState()];
}

QIcon TrayManager::PictureFor(const QString& caller) const
{
    const QIcon picture = CurrentPicture();
    if (picture.isNull())
        WriteLog(1, caller, "[ERROR] LoadImage (%d)", int(CurrentState()));
    return picture;
}

void TrayManager::CreateTrayIcon()
{
    if (!trayIcon_)
        return;
    const QString tag = QStringLiteral("TrayManager::CreateTrayIcon");
    trayIcon_->setIcon(PictureFor(tag));
    const EditionConfig* edition = GetEditionConfig();
    trayIcon_->setToolTip(edition ? edition->GetProductName().left(MaxTipLength) : QString());
    SystemTray& tray = SystemTray::Current();
    tray.ShowIcon(*trayIcon_);
    if (trayIcon_->isVisible() && tray.IsAvailable())
        WriteLog(1, tag, "[SUCCESS] Shell_NotifyIcon NIM_ADD");
    else
        WriteLog(1, tag, "[ERROR] Shell_NotifyIcon NIM_ADD (%d)", 0);
}

void TrayManager::ChangeTrayIcon()
{
    if (trayIcon_)
        trayIcon_->setIcon(PictureFor(QStringLiteral("TrayManager::ChangeTrayIcon")));
}

void TrayManager::BaloonTrayIcon(const QString& title, const QString& text, int, int timeoutMs)
{
    if (!trayIcon_)
        return;
    const QIcon picture = PictureFor(QStringLiteral("TrayManager::BaloonTrayIcon"));
    SystemTray::Current().ShowBalloon(*trayIcon_, title.left(MaxTitleLength), text.left(MaxTextLength), picture,
                                      timeoutMs);
}

void TrayManager::RemoveTrayIcon()
{
    if (trayIcon_)
        SystemTray::Current().HideIcon(*trayIcon_);
}

void TrayManager::UpdateMenu()
{
    const TrayMenuEnabled enabled = TrayMenuEnabledFor(mainWindow_->IsSessionStarted(), mainWindow_->IsAppLocked(),
                                                       TeamPool::GetInstance()->GetTeamCount());
    mainAction_->setEnabled(enabled.mainWindow);
    colleaguesAction_->setEnabled(enabled.colleagues);
    conversationsAction_->setEnabled(enabled.conversations);
    lockAction_->setEnabled(enabled.lock);
    logOutAction_->setEnabled(enabled.logOut);
}

void TrayManager::OnTrayAction(QSystemTrayIcon::ActivationReason reason)
{
    if (!mainWindow_)
        return;
    switch (reason) {
    case QSystemTrayIcon::Context:
        UpdateMenu();
        menu_->activateWindow();
        PopupMenuAt(menu_, QCursor::pos());
        break;
    case QSystemTrayIcon::Trigger:
        // The primary click is the icon's main action on Linux desktops, as the double click is.
    case QSystemTrayIcon::DoubleClick:
        ChangeTrayIcon();
        mainWindow_->OnShowMainAction();
        ShowChangeViewOnTrayOpen();
        break;
    default:
        break;
    }
}

void TrayManager::OnTrayBaloonClicked()
{
    if (!mainWindow_)
        return;
    mainWindow_->OnShowMainAction();
    ShowChangeViewOnTrayOpen();
}

void TrayManager::ShowChangeViewOnTrayOpen()
{
    const UserConfig* account = GetUserConfig();
    if (mainWindow_->IsSessionStarted() && !mainWindow_->IsAppLocked() && account && account->GetTrayOpenAll())
        mainWindow_->ShowChangeView(false, false);
}
