#include "MainWindow.h"

#include "ChangeViewWidget.h"
#include "HeadWidget.h"
#include "LogOutReason.h"
#include "TeamDirectoryLoader.h"
#include "api/ApiCallbackCast.h"

#include "chat/RoomListDlg.h"
#include "common/foundation/DialogHelpers.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "common/widgets/WindowPlacement.h"
#include "custom/CustomData.h"
#include "directory/DepartmentDlg.h"
#include "feed/list/MainFeedWidget.h"
#include "settings/NotifyWidget.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <atomic>

// The member's teams: the team list, each team's directory once, and its changes after that.
// A team record's spare1 is its load state, spare2 the time of its last directory reply.

namespace {

constexpr int NotLoaded = 0;
constexpr int Loaded = 1;
constexpr int ChangesPending = 2;
// The service's answer for a member without teams.
constexpr int NoTeamsCode = 204;

std::atomic<int> teamUpdateDelayMs{MainWindow::DefaultTeamUpdateDelayMs};

// Changes are counted from the time of a listing; without one the full listing is asked for again,
// or the team would never load.
bool NeedsListing(const team_info& team)
{
    return team.spare1 == NotLoaded || (team.spare1 == ChangesPending && team.spare2 == 0);
}

TeamPool* Pool()
{
    return TeamPool::GetInstance();
}

HeadWidget* Head()
{
    return HeadWidget::GetInstance();
}

} // namespace

void MainWindow::SetTeamUpdateDelay(int ms)
{
    teamUpdateDelayMs = ms;
}

void MainWindow::RequestTeams(bool show, bool ask)
{
    if (!signedIn_)
        return;
    get_teams_Arg arg;
    arg.spare1 = show;
    arg.spare2 = ask;
    api_.get_teams(arg, this, Callback(&MainWindow::_get_teams_finished_callback));
}

void MainWindow::_get_teams_finished_callback(void* context, get_teams_Ret* ret)
{
    auto* self = static_cast<MainWindow*>(context);
    if (!self->signedIn_)
        return;
    if (ret->code != 0) {
        Head()->SetTeamLinkMenuVisible(false);
        if (ret->code != NoTeamsCode) {
            self->StartLogOut(lr_disconnected);
            return;
        }
    }
    QVector<team_info> teams = ret->teams;
    std::sort(teams.begin(), teams.end(), [](const team_info& a, const team_info& b) { return a.name < b.name; });
    TeamPool* pool = Pool();
    QVector<quint64> added, removed;
    pool->GetAddedTeams(teams, added);
    pool->GetRemovedTeams(teams, removed);
    for (team_info team : qAsConst(teams)) {
        if (!added.contains(team.index))
            continue;
        team.spare1 = NotLoaded;
        pool->SetTeamInfo(team);
    }
    for (quint64 team : qAsConst(removed))
        self->RemoveTeam(team);

    Head()->ReloadFeedGroupList();
    if (!added.isEmpty()) {
        Head()->RequestMyUser();
        self->SyncTeamData();
        if (ret->arg.spare1)
            self->ShowTeamsArrived();
        QTimer::singleShot(teamUpdateDelayMs.load(), self, &MainWindow::OnUpdateTeamAll);
    }
    self->CheckNoTeam(ret->arg.spare2);
    Head()->RebuildTeamLinkMenu();
    // A member without teams has nothing more to wait for.
    if (pool->IsAllTeamsLoaded())
        SessionStore::GetInstance()->SetTeamsLoaded();
}

void MainWindow::ShowTeamsArrived()
{
    OnShowMainAction();
    if (!signedIn_ || locked_ || !changeView_ || !Pool()->HasTeams())
        return;
    ShowChangeView(false, false);
    RestoreWindowOrder();
    Head()->ReloadNewsFeed();
}

void MainWindow::CheckNoTeam(bool ask)
{
    if (locked_ || Pool()->HasTeams())
        return;
    HideForTeamPage();
    if (ask) {
        const QString product = GetEditionConfig() ? GetEditionConfig()->GetProductName() : QString();
        const int answer = ShowMessageBox(
            2, tr("notice"),
            tr("If you do not create the team,\nthen you can not use %0.\nDo you want terminate this application?")
                .arg(product),
            tr("cancel"), tr("Terminate"));
        if (answer == QMessageBox::No) {
            StartLogOut(lr_quit);
            return;
        }
    }
    teamPageOpened_ = true;
    Head()->OnTeamAction();
}

void MainWindow::HideForTeamPage()
{
    Head()->SetShowTeamPageOnEmptyNews(true);
    hide();
    if (changeView_)
        changeView_->hide();
}

void MainWindow::RemoveTeam(quint64 team)
{
    if (team == 0)
        return;
    Pool()->RemoveTeam(team);
    laterPresences_.remove(team);
    directoryAsked_.remove(team);
    HeadWidget* head = Head();
    head->RemoveTeamProfile(team);
    head->RemoveTeamFeedGroups(team);
    head->RemoveTeamFeeds(team);
    head->RebuildTeamLinkMenu();
    if (changeView_) {
        if (DepartmentDlg* directory = changeView_->GetDepartmentDlg())
            directory->ReloadTeams();
        if (RoomListDlg* rooms = changeView_->GetRoomListDlg())
            rooms->RemoveTeamRooms(team);
    }
    if (!locked_ && !Pool()->HasTeams()) {
        HideForTeamPage();
        teamPageOpened_ = true;
        head->OnTeamAction();
    }
}

void MainWindow::OnEventUser(const get_events_Ret::Event* event)
{
    if (!event || !signedIn_)
        return;
    const auto* user = static_cast<const get_events_Ret::Event_User*>(event);
    if (user->users.contains(Head()->GetMyUserIndex())) {
        if (user->type == et_user_approval) {
            // While the team-creation page is open, its closing asks for the teams.
            if (!teamPageOpened_)
                RequestTeams(false, false);
        } else {
            RemoveTeam(user->team);
        }
        return;
    }
    team_info* team = Pool()->FindTeam(user->team);
    if (!team)
        return;
    MarkForChanges(*team);
    QTimer::singleShot(teamUpdateDelayMs.load(), this, &MainWindow::OnUpdateTeam);
    if (user->type != et_user_exit && user->type != et_user_block)
        return;
    RoomListDlg* rooms = changeView_ ? changeView_->GetRoomListDlg() : nullptr;
    if (rooms && rooms->IsAnyUserInRooms(user->users))
        rooms->RequestRoomList();
}

void MainWindow::OnEventRefresh()
{
    WriteLog(1, QStringLiteral("MainWindow::OnEventRefresh"), "init:%d", int(signedIn_));
    if (signedIn_)
        RefreshAll();
}

void MainWindow::RefreshAll()
{
    if (!signedIn_)
        return;
    RequestTeams(false, false);
    if (notifyWidget_)
        notifyWidget_->Refresh();
    Head()->ReloadNewsFeed();
    if (RoomListDlg* rooms = changeView_ ? changeView_->GetRoomListDlg() : nullptr)
        rooms->RequestRoomList();
}

void MainWindow::OnUpdateTeamAll()
{
    if (!signedIn_)
        return;
    QVector<quint64> teams;
    Pool()->GetTeamIndexList(teams);
    for (quint64 index : qAsConst(teams))
        if (team_info* team = Pool()->FindTeam(index))
            MarkForChanges(*team);
    SyncTeamData();
}

void MainWindow::MarkForChanges(team_info& team)
{
    team.spare1 = ChangesPending;
    const auto asked = directoryAsked_.find(team.index);
    if (asked != directoryAsked_.end())
        asked->markedAgain = true;
}

void MainWindow::OnUpdateTeam()
{
    if (signedIn_)
        SyncTeamData();
}

void MainWindow::SyncTeamData()
{
    if (!signedIn_)
        return;
    DepartmentDlg* directory = changeView_ ? changeView_->GetDepartmentDlg() : nullptr;
    TeamPool* pool = Pool();
    if (!pool->HasTeams()) {
        if (directory)
            directory->ClearTree();
        return;
    }
    if (pool->IsAllTeamsLoaded()) {
        if (directory)
            directory->ReloadTeams();
        return;
    }
    QVector<team_info> teams;
    pool->GetTeamList(teams);
    for (const team_info& team : qAsConst(teams)) {
        // Its state is settled once its answer is in. A second request meanwhile could be answered
        // first and then be overwritten by the older answer.
        if (directoryAsked_.contains(team.index) || directoryLoader_->IsLoading(team.index))
            continue;
        if (NeedsListing(team)) {
            directoryAsked_.insert(team.index, {true, false});
            get_team_all_Arg arg;
            arg.team = team.index;
            api_.get_team_all(arg, this, Callback(&MainWindow::_get_team_all_finished_callback));
        } else if (team.spare1 == ChangesPending) {
            directoryAsked_.insert(team.index, {false, false});
            get_team_change_Arg arg;
            arg.team = team.index;
            arg.time = team.spare2;
            api_.get_team_change(arg, this, Callback(&MainWindow::_get_team_change_finished_callback));
        }
    }
}

void MainWindow::_get_team_all_finished_callback(void* context, get_team_all_Ret* ret)
{
    auto* self = static_cast<MainWindow*>(context);
    if (!self->signedIn_)
        return;
    self->directoryAsked_.remove(ret->arg.team);
    if (ret->code != 0 || !Pool()->HasTeam(ret->arg.team))
        return;
    // Loaded once the reply is applied. An event that came since it was asked for keeps its mark:
    // the changes it announced may be newer than the listing, and are asked for after it.
    self->directoryLoader_->Load(ret->arg.team, ret->reply);
}

// A team without its directory yet ends in OnTeamDirectoryApplied: its full directory is always
// asked for, and a failed request is asked for again.
bool MainWindow::IsDirectoryPending(const team_info& team) const
{
    return NeedsListing(team) || directoryAsked_.value(team.index).listing || directoryLoader_->IsLoading(team.index);
}

void MainWindow::OnTeamDirectoryApplied(quint64 index)
{
    if (!signedIn_)
        return;
    TeamPool* pool = Pool();
    team_info* team = pool->FindTeam(index);
    if (!team)
        return;
    const bool changed = team->spare1 == ChangesPending;
    team->spare1 = changed ? ChangesPending : Loaded;
    const QVariantMap later = laterPresences_.take(index);
    if (!later.isEmpty()) {
        pool->SetPresences(index, later, QStringLiteral("MainWindow::OnTeamDirectoryApplied"));
        CheckMyPresence(index);
        RepaintUserViews();
    }
    if (pool->IsAllTeamsLoaded()) {
        pool->RetranslatePlaceholders();
        AfterAllTeamsLoaded();
        SessionStore::GetInstance()->SetTeamsLoaded();
    }
    teamPageOpened_ = false;
    if (changed)
        SyncTeamData();
}

void MainWindow::_get_team_change_finished_callback(void* context, get_team_change_Ret* ret)
{
    auto* self = static_cast<MainWindow*>(context);
    if (!self->signedIn_)
        return;
    const quint64 index = ret->arg.team;
    // Marked again since they were asked for: the changes announced meanwhile are asked for next.
    const bool again = self->directoryAsked_.take(index).markedAgain;
    TeamPool* pool = Pool();
    team_info* team = ret->code == 0 ? pool->FindTeam(index) : nullptr;
    if (!team)
        return;
    if (team->name != ret->name) {
        team_info renamed = *team;
        renamed.name = ret->name;
        pool->SetTeamInfo(renamed); // replaces the record in place: team stays valid
    }
    team->spare2 = ret->time;
    team->spare1 = again ? ChangesPending : Loaded;
    const QString teamName = team->name;

    for (user_team_info department : qAsConst(ret->department)) {
        department.team = index;
        department.team_name = teamName;
        pool->SetDepartmentInfo(department);
    }
    HeadWidget* head = Head();
    for (user_info user : qAsConst(ret->users)) {
        user.team = index;
        user.team_name = teamName;
        const user_info* stored = pool->FindUser(index, user.index);
        const bool known = stored != nullptr;
        if (known && !stored->account.isEmpty())
            user.account = stored->account;
        pool->SetUserInfo(user);
        if (known)
            emit SessionStore::GetInstance()->sig_ProfileChanged(index, user.index);
    }
    if (pool->IsAllTeamsLoaded()) {
        // A reply that changed nothing since the windows were last filled leaves them as they are:
        // rebuilding a large organisation's tree takes a noticeable while.
        if (pool->GetRevision() != self->shownTeamRevision_)
            self->AfterAllTeamsLoaded();
        head->RefreshCustomerButtons();
        SessionStore::GetInstance()->SetTeamsLoaded();
    }
    if (again)
        self->SyncTeamData();
}

void MainWindow::AfterAllTeamsLoaded()
{
    ApplyReportedPcStatus(QStringLiteral("MainWindow::AfterAllTeamsLoaded"));
    shownTeamRevision_ = Pool()->GetRevision();
    if (changeView_) {
        if (DepartmentDlg* directory = changeView_->GetDepartmentDlg())
            directory->ReloadTeams();
        if (RoomListDlg* rooms = changeView_->GetRoomListDlg())
            rooms->RefreshOpenRooms();
    }
    if (MainFeedWidget* feed = Head()->GetFeedWidget())
        feed->OnRepaintFeedList();
    // The customer directory's records follow the members just loaded.
    if (EditionConfig* edition = GetEditionConfig())
        edition->GetCustomData()->LoadUserDirectory();
}
