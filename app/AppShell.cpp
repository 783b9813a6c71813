#include "AppShell.h"

#include "ChangeViewWidget.h"
#include "HeadWidget.h"
#include "MainWindow.h"

#include "chat/RoomListDlg.h"
#include "common/session/DownloadRequest.h"
#include "common/session/FileDownloadOrder.h"
#include "directory/DepartmentDlg.h"
#include "directory/DepartmentTree.h"
#include "directory/JoinOtherDlg.h"
#include "feed/list/MainFeedWidget.h"
#include "search/RoomSearchWidget.h"
#include "settings/NotifyWidget.h"
#include "storage/MyCloudDlg.h"
#include "transfer/FileDownloadDlg.h"

namespace {

// The head bar is built on first use, as before the areas reached it through this class.
HeadWidget* Head()
{
    return HeadWidget::GetInstance();
}

// Most services need no main window and do nothing without one; the notice count, the cloud page
// and the tray balloon build it on first use.
MainWindow* Main()
{
    return MainWindow::ExistingInstance();
}

NotifyWidget* NotifyPanel()
{
    const MainWindow* main = Main();
    return main ? main->GetNotifyWidget() : nullptr;
}

} // namespace

void AppShell::Register()
{
    static AppShell shell;
    ShellServices::SetInstance(&shell);
}

bool AppShell::IsSessionStarted() const
{
    const MainWindow* main = Main();
    return main && main->IsSessionStarted();
}

bool AppShell::IsAppLocked() const
{
    const MainWindow* main = Main();
    return main && main->IsAppLocked();
}

QString AppShell::GetLocalIp() const
{
    return MainWindow::GetLocalIp();
}

void AppShell::ShowWhenUnlocked(QWidget* window)
{
    if (MainWindow* main = Main())
        QObject::connect(main, &MainWindow::sig_unLock, window, &QWidget::show, Qt::UniqueConnection);
}

QString AppShell::GetMyName() const
{
    return Head()->GetMyName();
}

void AppShell::ShowLoginDlg()
{
    if (MainWindow* main = Main())
        main->ShowLoginDlg();
}

void AppShell::ShowMainWindow()
{
    if (MainWindow* main = Main())
        main->OnShowMainAction();
}

void AppShell::ShowFeedDetail(qulonglong post, bool scrollBottom)
{
    Head()->ShowFeedDetail(post, scrollBottom);
}

void AppShell::ShowPersonalFeedPage(qulonglong team, qulonglong user)
{
    Head()->ShowPersonalFeedPage(team, user);
}

void AppShell::ShowGroupFeedPage(qulonglong team, qulonglong feedGroup)
{
    Head()->ShowGroupFeedPage(team, feedGroup);
}

void AppShell::ShowProfileDlg(qulonglong team, qulonglong user, QWidget* parent)
{
    Head()->ShowProfileDlg(team, user, parent);
}

void AppShell::RefreshProfileDlgs()
{
    Head()->RefreshProfileDlgs();
}

void AppShell::ShowProfileEdit()
{
    Head()->ShowProfileEdit();
}

void AppShell::ShowStorageFileView(qulonglong team, qulonglong feedGroup, qulonglong room, const QString& text)
{
    Head()->ShowStorageFileView(team, feedGroup, room, text);
}

void AppShell::CloseSearchWidget()
{
    Head()->CloseSearchWidget();
}

void AppShell::ShowSearchWidget(bool groupsTab, const QString& text, quint64 team)
{
    Head()->ShowSearchWidget(groupsTab, text, team);
}

void AppShell::GetCurrentFeedGroup(QVector<feedgroups_info>& groups, qulonglong& team, qulonglong& feedGroup) const
{
    Head()->GetCurrentFeedGroup(groups, team, feedGroup);
}

void AppShell::SetFeedGroupListSide(bool left)
{
    Head()->SetFeedGroupListSide(left);
}

bool AppShell::GetFeedGroupInfo(quint64 feedGroup, feedgroups_info& info) const
{
    return Head()->GetFeedGroupInfo(feedGroup, info);
}

void AppShell::UpdateFeedGroupInfo(const feedgroups_info& info)
{
    Head()->UpdateFeedGroupInfo(info);
}

void AppShell::ReloadNewsFeed()
{
    Head()->ReloadNewsFeed();
}

void AppShell::ShowAddNewFeedDlg()
{
    MainWindow::GetInstance()->ShowAddNewFeedDlg();
}

void AppShell::ShowFeedGroupOrdering()
{
    Head()->ShowFeedGroupOrdering();
}

bool AppShell::CanInviteToTeam(qulonglong team) const
{
    return Head()->CanInviteToTeam(team);
}

void AppShell::ShowTeamInviteView(qulonglong team)
{
    Head()->ShowTeamInviteView(team);
}

int AppShell::GetNoticeCount() const
{
    return HeadWidget::HasInstance() ? Head()->GetNoticeCount() : 0;
}

void AppShell::OpenNotices()
{
    Head()->OnNoticeAction();
}

void AppShell::RequestNoticeCount()
{
    MainWindow::GetInstance()->GetNorvaneNotice();
}

void AppShell::NotifyFeedRead(qulonglong post)
{
    if (NotifyWidget* panel = NotifyPanel())
        panel->OnFeedRead(post);
}

void AppShell::NotifyGroupRead(qulonglong feedGroup)
{
    if (NotifyWidget* panel = NotifyPanel())
        panel->OnGroupRead(feedGroup);
}

void AppShell::NotifyFeedWatchChanged(qulonglong post)
{
    if (NotifyWidget* panel = NotifyPanel())
        panel->OnFeedWatchStateChange(post);
}

bool AppShell::SelectImageFiles(QWidget* parent, QString& path)
{
    return Head()->SelectImageFiles(parent, path);
}

bool AppShell::GetDownloadDirectory(DownloadRequest& request)
{
    return Head()->GetDownloadDirectory(request);
}

// The head bar picks the folder (the file cache when the files are to be opened, else the member's
// download folder or a folder the member chooses), then a download dialog of their own fetches them;
// the dialog closes when the feed area closes at sign-out.
bool AppShell::StartFileDownload(QWidget* parent, const FileDownloadOrder& order)
{
    DownloadRequest request;
    request.parent = parent;
    request.openOnly = order.open;
    for (const file_info& file : order.files)
        request.files << file.name;
    if (!GetDownloadDirectory(request))
        return false;
    auto* dlg = new FileDownloadDlg(nullptr);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    if (MainFeedWidget* feed = Head()->GetMainFeedWidget())
        QObject::connect(feed, &MainFeedWidget::sig_close, dlg, &QWidget::close);
    dlg->SetFiles(order);
    if (!dlg->SetSavePath(request.folder)) {
        dlg->close();
        return false;
    }
    dlg->show();
    return true;
}

void AppShell::OpenCloudWeb(quint64 location)
{
    MainWindow::GetInstance()->OpenCloudWeb(location);
}

QWidget* AppShell::GetMainWindow() const
{
    return Main();
}

void AppShell::ShowTrayBalloon(const QString& title, const QString& text, int iconKind, int ms)
{
    MainWindow::GetInstance()->ShowTrayBalloon(title, text, iconKind, ms);
}

void AppShell::SendAnalyticsEvent(const QString& category, const QString& action, const QString& label,
                                  const QVariantMap& values)
{
    if (MainWindow* main = Main())
        main->GAnalyticsSendEvent(category, action, label, values);
}

void AppShell::SendAnalyticsScreen(const QString& name, const QVariantMap& values)
{
    if (MainWindow* main = Main())
        main->GAnalyticsSendScreen(name, values);
}

void AppShell::CheckMyPresence(quint64 team)
{
    if (MainWindow* main = Main())
        main->CheckMyPresence(team);
}

void AppShell::SetIdleThreshold(qint64 seconds)
{
    if (MainWindow* main = Main())
        main->SetIdleThreshold(seconds);
}

void AppShell::RepaintUserViews()
{
    if (MainWindow* main = Main())
        main->RepaintUserViews();
}

void AppShell::SetShowExitRoom(bool show)
{
    const MainWindow* main = Main();
    const ChangeViewWidget* view = main ? main->GetChangeView() : nullptr;
    if (RoomListDlg* rooms = view ? view->GetRoomListDlg() : nullptr)
        rooms->SetShowExitRoom(show);
}

void AppShell::PostCallResult(quint64 team, quint64 callee, bool success)
{
    const MainWindow* main = Main();
    const ChangeViewWidget* view = main ? main->GetChangeView() : nullptr;
    if (RoomListDlg* rooms = view ? view->GetRoomListDlg() : nullptr)
        rooms->PostCallResult(team, callee, success);
}

void AppShell::PostFileSendResult(int kind, quint64 room, const QString& peerName, const QString& listing)
{
    const MainWindow* main = Main();
    const ChangeViewWidget* view = main ? main->GetChangeView() : nullptr;
    if (RoomListDlg* rooms = view ? view->GetRoomListDlg() : nullptr)
        rooms->PostFileSendResult(kind, room, peerName, listing);
}

MemberPickerDlg* AppShell::CreateMemberPicker(quint64 team, QWidget* parent)
{
    return new JoinOtherDlg(team, parent);
}

QWidget* AppShell::CreateRoomSearchWidget(RoomInfo* room)
{
    auto* search = new RoomSearchWidget(nullptr);
    search->SetRoomInfo(room);
    return search;
}

CloudAttachDlg* AppShell::CreateCloudAttachDlg(quint64 team, QWidget* parent)
{
    return new MyCloudDlg(parent, qint64(team));
}

bool AppShell::GetDraggedMembers(const QObject* source, quint64& team, QVector<quint64>& users) const
{
    const DepartmentDlg* directory = DepartmentDlg::OfSession();
    const DepartmentTree* tree = directory ? directory->Tree() : nullptr;
    if (!tree || source != tree || !tree->GetSelectedItemTeam(team))
        return false;
    tree->GetSelectedUsers(users);
    return true;
}
