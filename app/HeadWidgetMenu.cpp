// The head bar's buttons, its main menu and what their actions do.
#include "HeadWidget.h"

#include "MainWindow.h"
#include "TeamLinkMenu.h"
#include "WebAddresses.h"

#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"
#include "common/session/TeamPool.h"
#include "common/widgets/BrowserLaunch.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/MenuPlacement.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/StyleSheets.h"
#include "settings/MainConfigDlg.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QProcess>

namespace {

const QString kHeadMenuSprite = QStringLiteral(":/Norvane/image/btn_head_menu.png");
const QString kNoticeMark = QStringLiteral(":/Norvane/image/menu_new.png");

} // namespace

QFrame* HeadWidget::MakeSeparator(QWidget* parent, const QString& name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFixedSize(4, 26);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: #46C0FF"));
    return line;
}

QAction* HeadWidget::AddAction(const QString& text, const QKeySequence& shortcut, void (HeadWidget::*slot)())
{
    auto* action = new QAction(text, this);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // On the bar too, so that the key works whenever the main window is active.
        addAction(action);
    }
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void HeadWidget::CreateActions()
{
    appLockAction_ =
        AddAction(tr("Switch to lock mode"), QKeySequence(Qt::CTRL + Qt::Key_L), &HeadWidget::OnAppLockAction);
    logOutAction_ = AddAction(tr("Log out"), {}, &HeadWidget::OnLogOutAction);
    logOutAction_->setEnabled(false);
    quitAction_ = AddAction(tr("Quit"), {}, &HeadWidget::OnQuitAction);
    supportAction_ = AddAction(tr("Customer Support"), {}, &HeadWidget::OnSupportAction);
    teamAction_ = AddAction(tr("Make Team"), {}, &HeadWidget::OnTeamAction);
    homePageAction_ = AddAction(tr("Homepage"), {}, &HeadWidget::OnHomePageAction);
    versionAction_ = AddAction(tr("Version"), {}, &HeadWidget::OnVersionAction);
    noticeAction_ = AddAction(tr("Notices"), {}, &HeadWidget::OnNoticeAction);
    optionAction_ = AddAction(tr("Config"), QKeySequence(Qt::Key_F4), &HeadWidget::OnOptionAction);
    departmentAction_ = AddAction(tr("Colleagues"), QKeySequence(Qt::Key_F6), &HeadWidget::OnDepartmentViewAction);
    roomAction_ = AddAction(tr("Conversations"), QKeySequence(Qt::Key_F7), &HeadWidget::OnRoomViewAction);
    notifyAction_ = AddAction(tr("Notify"), QKeySequence(Qt::Key_F8), &HeadWidget::OnNotifyAction);
    searchAction_ = AddAction(tr("Search"), QKeySequence(Qt::Key_F3), &HeadWidget::OnSearchWidgetAction);
}

void HeadWidget::CreateButtons(QHBoxLayout* row)
{
    struct Spec
    {
        QSkinButton** button;
        const char* name;
        const char* toolTip;
        void (HeadWidget::*slot)();
    };
    const Spec specs[] = {
        {&departmentButton_, "departmentButton_", QT_TR_NOOP("Colleagues (F6)"), &HeadWidget::OnDepartmentViewAction},
        {&roomButton_, "roomButton_", QT_TR_NOOP("Conversations (F7)"), &HeadWidget::OnRoomViewAction},
        {&notifyButton_, "notifyButton_", QT_TR_NOOP("Notifications (F8)"), &HeadWidget::OnNotifyAction},
        {&searchButton_, "searchButton_", QT_TR_NOOP("Search (F3)"), &HeadWidget::OnSearchWidgetAction},
        {&fileViewButton_, "fileViewButton_", QT_TR_NOOP("Storage Files"), &HeadWidget::OnFilesAction},
        {&cloudButton_, "cloudButton_", QT_TR_NOOP("Cloud"), &HeadWidget::OnCloudAction},
        {&menuButton_, "menuButton_", QT_TR_NOOP("Menu"), &HeadWidget::OnMenuAction},
    };
    int spriteRow = 0;
    for (const Spec& spec : specs) {
        auto* button = new QSkinButton(buttonWidget_);
        button->setObjectName(QLatin1String(spec.name));
        button->setFixedSize(30, 30);
        button->setToolTip(tr(spec.toolTip));
        button->SetImage(LoadPixmapRect(kHeadMenuSprite, 0, 31 * spriteRow++, 123, 30), false);
        connect(button, &QPushButton::clicked, this, spec.slot);
        *spec.button = button;
        row->addWidget(button);
        if (button == searchButton_)
            row->addWidget(MakeSeparator(buttonWidget_, QStringLiteral("line_2")));
        else if (button == cloudButton_)
            row->addWidget(MakeSeparator(buttonWidget_, QStringLiteral("line_3")));
    }
}

void HeadWidget::CreateMenus()
{
    const EditionConfig* edition = GetEditionConfig();
    mainMenu_ = new QMenu(this);
    mainMenu_->setObjectName(QStringLiteral("mainMenu_"));
    teamLinkMenu_ = new TeamLinkMenu(tr("Link"), mainMenu_);
    teamLinkMenuAction_ = mainMenu_->addMenu(teamLinkMenu_);
    teamLinkMenuAction_->setVisible(false);
    mainMenu_->addSeparator();
    mainMenu_->addAction(noticeAction_);
    mainMenu_->addAction(supportAction_);
    if (edition && !edition->GetTeamMakeUrl().isEmpty())
        mainMenu_->addAction(teamAction_);
    mainMenu_->addSeparator();
    QMenu* tools = mainMenu_->addMenu(tr("Tool"));
    tools->addAction(searchAction_);
    tools->addSeparator();
    tools->addAction(departmentAction_);
    tools->addAction(roomAction_);
    tools->addAction(notifyAction_);
    const QVector<StringTriple> launchers = edition ? edition->GetStringTriples() : QVector<StringTriple>();
    if (!launchers.isEmpty())
        mainMenu_->addAction(std::get<0>(launchers.at(0)), this, &HeadWidget::OnCustomerMenu1Action);
    if (launchers.size() >= 2)
        mainMenu_->addAction(std::get<0>(launchers.at(1)), this, &HeadWidget::OnCustomerMenu2Action);
    if (edition && !edition->GetLinkUrl().isEmpty()) {
        QMenu* info = mainMenu_->addMenu(tr("Info"));
        info->addAction(homePageAction_);
        info->addAction(versionAction_);
    } else {
        mainMenu_->addAction(versionAction_);
    }
    mainMenu_->addSeparator();
    mainMenu_->addAction(optionAction_);
    mainMenu_->addAction(appLockAction_);
    mainMenu_->addAction(logOutAction_);
    mainMenu_->addAction(quitAction_);
    ApplyMenuStyle(mainMenu_);
}

void HeadWidget::SetUnreadMessageCount(int count)
{
    roomButton_->badgeCount = count;
    roomButton_->update();
}

void HeadWidget::SetNotifyCount(int count)
{
    notifyButton_->badgeCount = count;
    notifyButton_->update();
}

void HeadWidget::SetNoticeCount(int count)
{
    noticeCount_ = count;
    noticeAction_->setIcon(count > 0 ? QIcon(kNoticeMark) : QIcon());
    menuButton_->badgeText = count > 0 ? QStringLiteral("N") : QString();
    menuButton_->update();
    emit sig_NoticeCountChanged(count);
}

void HeadWidget::ClearNoticeMark()
{
    SetNoticeCount(0);
}

void HeadWidget::SetTeamLinkMenuVisible(bool visible)
{
    teamLinkMenuAction_->setVisible(visible);
}

void HeadWidget::RebuildTeamLinkMenu()
{
    QVector<team_info> teams;
    TeamPool::GetInstance()->GetTeamList(teams);
    teamLinkMenu_->ClearLinks();
    const QString account = MainWindow::GetInstance()->GetUserId();
    bool any = false;
    for (const team_info& team : qAsConst(teams))
        any |= teamLinkMenu_->AddLink(team.index, team.name, account, team.direct_url, team.direct_width,
                                      team.direct_height);
    teamLinkMenuAction_->setVisible(any);
}

void HeadWidget::OnMenuAction()
{
    QPoint at = menuButton_->mapToGlobal(menuButton_->rect().bottomLeft());
    at += QPoint(-ScaleByDpi(150), ScaleByDpi(10));
    PopupMenuAt(mainMenu_, at);
}

void HeadWidget::OnNotifyAction()
{
    const QPoint at = notifyButton_->mapToGlobal(notifyButton_->rect().bottomRight());
    MainWindow::GetInstance()->ShowNotifyWidget(at.x(), at.y() + ScaleByDpi(10));
}

void HeadWidget::OnOptionAction()
{
    if (mainConfigDlg_) {
        mainConfigDlg_->close();
        return;
    }
    auto* dialog = new MainConfigDlg(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QObject::destroyed, this, &HeadWidget::OnDestroyedMainConfigDlg);
    mainConfigDlg_ = dialog;
    dialog->show();
}

void HeadWidget::OnDestroyedMainConfigDlg(QObject* obj)
{
    if (obj == mainConfigDlg_)
        mainConfigDlg_ = nullptr;
}

void HeadWidget::OnSupportAction()
{
    if (const EditionConfig* edition = GetEditionConfig())
        OpenInBrowserOrTell(this, QUrl(edition->GetExtraUrl()));
}

void HeadWidget::OnHomePageAction()
{
    if (const EditionConfig* edition = GetEditionConfig())
        OpenInBrowserOrTell(this, QUrl(edition->GetLinkUrl()));
}

void HeadWidget::OnNoticeAction()
{
    const EditionConfig* edition = GetEditionConfig();
    if (!edition || !OpenInBrowserOrTell(this, WebAddresses::NoticePage(edition->GetNoticeUrl())))
        return;
    if (UserConfig* account = GetUserConfig())
        account->SetNoticeCheckedTime(QDateTime::currentDateTime().toString(Qt::ISODate));
    ClearNoticeMark();
}

void HeadWidget::OnCloudAction()
{
    MainWindow* window = MainWindow::GetInstance();
    window->OpenCloudWeb(0);
    window->GAnalyticsSendEvent(QStringLiteral("11_Main"), QStringLiteral("1101_Storage"),
                                QStringLiteral("110102_Cloud"), {});
}

void HeadWidget::OnCustomerMenu1Action()
{
    OnLauncher(0);
}

void HeadWidget::OnCustomerMenu2Action()
{
    OnLauncher(1);
}

void HeadWidget::OnLauncher(int entry)
{
    const EditionConfig* edition = GetEditionConfig();
    const QVector<StringTriple> launchers = edition ? edition->GetStringTriples() : QVector<StringTriple>();
    if (entry >= launchers.size())
        return;
    const QString program =
        WebAddresses::LauncherProgram(std::get<1>(launchers.at(entry)), QCoreApplication::applicationDirPath());
    const QString arguments =
        WebAddresses::LauncherArguments(std::get<2>(launchers.at(entry)), MainWindow::GetInstance()->GetUserId());
    auto* process = new QProcess(this);
    // Not watched: the process object goes once the program has ended.
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process, &QObject::deleteLater);
    connect(process, &QProcess::errorOccurred, process, &QObject::deleteLater);
    process->start(program, {arguments}, QIODevice::ReadWrite);
}
