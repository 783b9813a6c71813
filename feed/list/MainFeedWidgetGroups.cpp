#include "MainFeedWidget.h"

#include "FeedListView.h"
#include "feed/groups/FeedGroupCoverRequests.h"
#include "feed/groups/FeedGroupListWidget.h"

#include "api/ApiCallbackCast.h"
#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"
#include "common/session/TeamPool.h"
#include "settings/AlertSettingCache.h"

#include <algorithm>

// The feed-group list: one section per team of the pool, the member's groups from the service and
// the favourites in the service's order. A reload keeps the list's updates off until the favourites
// are in, and a reload that finds them off is refused. A failed request leaves the rows as they were.

namespace {

bool IsFolded(const QVector<qulonglong>& foldedKeys, quint64 key)
{
    return foldedKeys.contains(key);
}

// The favourites the list shows that the service still calls starred, in list order.
QVector<quint64> StillStarredFavorites(const FeedGroupListWidget& list, const QVector<feedgroups_info>& groups)
{
    QVector<quint64> kept;
    list.ForEachItem([&](FeedGroupListItem& it) {
        const quint64 id = it.Info().feedgroup;
        const bool starred = std::any_of(groups.cbegin(), groups.cend(),
                                         [id](const feedgroups_info& g) { return g.feedgroup == id && g.star; });
        if (it.Kind() == FeedGroupRowKind::FavoriteRow && starred)
            kept.append(id);
    });
    return kept;
}

void AppendHeaders(FeedGroupListWidget& list, const QVector<qulonglong>& folded)
{
    feedgroups_info favorites;
    favorites.groupname = QStringLiteral("Favorites");
    auto* header = new FeedGroupListItem(FeedGroupRowKind::FavoritesHeaderRow, 0, favorites);
    header->expanded = !IsFolded(folded, 0);
    list.AddRow(header, false);

    QVector<team_info> teams;
    TeamPool::GetInstance()->GetTeamList(teams);
    for (const team_info& team : qAsConst(teams)) {
        feedgroups_info info;
        info.team = team.index;
        info.groupname = team.name;
        auto* row = new FeedGroupListItem(FeedGroupRowKind::TeamRow, team.index, info);
        row->expanded = !IsFolded(folded, team.index);
        list.AddRow(row, false);
    }
}

// The group's notification switches, which decide whether its posts and replies raise popups.
void StoreAlertSwitches(const feedgroups_info& info)
{
    FeedGroupAlert alert;
    alert.feedgroup = info.feedgroup;
    alert.alerttype = info.alerttype;
    alert.alertfeed = info.alertfeed;
    alert.alertreply = info.alertreply;
    AlertSettingCache::GetInstance()->SetFeedGroupAlert(info.feedgroup, alert);
}

// Each group right under its team's header, hidden when that is folded; groups of teams without
// a header are left out, and their switches are not kept.
void InsertGroupRows(FeedGroupListWidget& list, QVector<feedgroups_info> groups)
{
    // Teams ascending, names descending within a team: inserted one by one under the header, a
    // team's groups end in ascending name order.
    std::sort(groups.begin(), groups.end(), [](const feedgroups_info& a, const feedgroups_info& b) {
        return a.team < b.team || (a.team == b.team && b.groupname < a.groupname);
    });
    for (const feedgroups_info& group : qAsConst(groups)) {
        bool expanded = true;
        const int header = list.FindTeamRow(group.team, expanded);
        if (header < 0)
            continue;
        list.InsertRowAt(header + 1, new FeedGroupListItem(FeedGroupRowKind::GroupRow, group.team, group), !expanded);
        StoreAlertSwitches(group);
    }
}

} // namespace

void MainFeedWidget::OnReloadFeedGroupList(qulonglong team, qulonglong feedGroup)
{
    if (!groupList_->updatesEnabled()) {
        WriteLog(1, QStringLiteral("MainFeedWidget::OnReloadFeedGroupList"), "updatesEnabled false return");
        return;
    }
    groupList_->setUpdatesEnabled(false);
    get_feedgroups_Arg arg;
    arg.spare2 = team;
    arg.spare3 = feedGroup;
    if (!api_.get_feedgroups(arg, this, Callback(&MainFeedWidget::_get_feedgroups_finished_callback)))
        groupList_->setUpdatesEnabled(true);
}

void MainFeedWidget::_get_feedgroups_finished_callback(void* context, get_feedgroups_Ret* ret)
{
    auto* self = static_cast<MainFeedWidget*>(context);
    if (ret->code != 0) {
        WriteLog(1, QStringLiteral("MainFeedWidget::_get_feedgroups_finished_callback"), "error [code:%d]", ret->code);
        self->groupList_->setUpdatesEnabled(true);
        return;
    }
    self->RebuildFeedGroupList(*ret);
    self->groupList_->setUpdatesEnabled(true);
    self->RequestFavorites();
}

// Headers for the favourites and every team, the groups under their teams, and the favourites that
// were shown before until the service's list of them comes.
void MainFeedWidget::RebuildFeedGroupList(const get_feedgroups_Ret& ret)
{
    FeedGroupListWidget* list = groupList_;
    // The stored folds apply to the first fill after sign-in; a reload opens every section.
    const QVector<qulonglong> folded =
        list->count() == 0 && GetUserConfig() ? GetUserConfig()->GetGroupListCollapse() : QVector<qulonglong>();
    const QVector<quint64> favorites = StillStarredFavorites(*list, ret.feedgroups);
    list->clear();
    AppendHeaders(*list, folded);
    InsertGroupRows(*list, ret.feedgroups);
    list->InsertNoGroupRows();
    InsertFavoriteRows(favorites);
    list->RestartScrollTimer();
    const quint64 team = ret.arg.spare2;
    const quint64 group = ret.arg.spare3;
    if (team != 0 && group != 0 && IsFeedGroupListed(group) && FindFeedGroup(group)->team == team)
        ShowGroupFeedPage(team, group);
}

// Favourite rows right under their header, in the order given; groups not listed are skipped.
void MainFeedWidget::InsertFavoriteRows(const QVector<quint64>& feedGroups)
{
    bool expanded = true;
    const int headerRow = groupList_->FindFavoritesHeaderRow(expanded);
    if (headerRow < 0)
        return;
    for (auto it = feedGroups.crbegin(); it != feedGroups.crend(); ++it) {
        feedgroups_info info;
        if (!GetFeedGroupInfo(*it, info))
            continue;
        info.star = true;
        UpdateFeedGroupInfo(info);
        groupList_->InsertRowAt(headerRow + 1, new FeedGroupListItem(FeedGroupRowKind::FavoriteRow, info.team, info),
                                !expanded);
    }
}

bool MainFeedWidget::RequestFavorites()
{
    groupList_->setUpdatesEnabled(false);
    if (api_.get_feedgroups_star(get_feedgroups_star_Arg(), this,
                                 Callback(&MainFeedWidget::_get_feedgroups_star_finished_callback)))
        return true;
    groupList_->setUpdatesEnabled(true);
    return false;
}

void MainFeedWidget::OnReloadFavoriteList()
{
    if (!groupList_->updatesEnabled()) {
        WriteLog(1, QStringLiteral("MainFeedWidget::OnReloadFavoriteList"), "updatesEnabled false return");
        return;
    }
    RequestFavorites();
}

void MainFeedWidget::_get_feedgroups_star_finished_callback(void* context, get_feedgroups_star_Ret* ret)
{
    auto* self = static_cast<MainFeedWidget*>(context);
    if (ret->code == 0) {
        self->groupList_->RemoveFavoriteRows();
        self->InsertFavoriteRows(ret->feedgroups);
        self->groupList_->RestartScrollTimer();
    } else {
        WriteLog(1, QStringLiteral("MainFeedWidget::_get_feedgroups_star_finished_callback"), "error [code:%d]",
                 ret->code);
    }
    self->groupList_->setUpdatesEnabled(true);
}

void MainFeedWidget::ToggleFeedGroupFavorite(qulonglong feedGroup)
{
    const FeedGroupListItem* row = groupList_->FindGroupItem(feedGroup, FeedGroupRowKind::GroupRow);
    if (!row)
        return;
    put_feedgroup_Arg arg;
    arg.feedgroup = feedGroup;
    arg.star = row->Info().star ? 0 : 1;
    api_.put_feedgroup(arg, this, Callback(&MainFeedWidget::_put_feedgroup_finished_callback));
}

void MainFeedWidget::_put_feedgroup_finished_callback(void* context, put_feedgroup_Ret* ret)
{
    auto* self = static_cast<MainFeedWidget*>(context);
    if (ret->code != 0)
        return;
    self->OnReloadFavoriteList();
    feedgroups_info info;
    if (self->GetFeedGroupInfo(ret->arg.feedgroup, info)) {
        info.star = ret->arg.star == 1;
        self->UpdateFeedGroupInfo(info);
    }
}

void MainFeedWidget::RefreshFeedGroup(qulonglong feedGroup)
{
    get_feedgroup_Arg arg;
    arg.feedgroup = feedGroup;
    api_.get_feedgroup(arg, this, Callback(&MainFeedWidget::_get_feedgroup_finished_callback));
}

void MainFeedWidget::_get_feedgroup_finished_callback(void* context, get_feedgroup_Ret* ret)
{
    auto* self = static_cast<MainFeedWidget*>(context);
    if (ret->code != 0)
        return;
    const feedgroups_info& info = ret->info;
    self->OnGroupChanged(info);
    self->UpdateFeedGroupNameInFeeds(info.feedgroup, info.groupname);
    self->UpdateFeedGroupNameInPersonal(info.feedgroup, info.groupname);
    self->UpdateFeedGroupNameInTeam(info.feedgroup, info.groupname);
    self->UpdateFeedGroupName(info.feedgroup, info.groupname);
}

void MainFeedWidget::OnGroupChanged(const feedgroups_info& info)
{
    if (info.feedgroup == 0)
        return;
    StoreAlertSwitches(info);
    groupList_->ReplaceFeedGroupInfo(info);
    groupList_->RestartScrollTimer();
    RepaintFeedGroupList();
}

void MainFeedWidget::UpdateFeedGroupInfo(const feedgroups_info& info)
{
    groupList_->ReplaceFeedGroupInfo(info);
}

bool MainFeedWidget::GetFeedGroupInfo(qulonglong feedGroup, feedgroups_info& info) const
{
    const FeedGroupListItem* row = groupList_->FindGroupItem(feedGroup, FeedGroupRowKind::GroupRow);
    if (!row)
        return false;
    info = row->Info();
    return true;
}

feedgroups_info* MainFeedWidget::FindFeedGroup(qulonglong feedGroup)
{
    FeedGroupListItem* row = groupList_->FindAnyGroupItem(feedGroup);
    return row ? &row->Info() : nullptr;
}

bool MainFeedWidget::IsFeedGroupListed(qulonglong feedGroup) const
{
    return groupList_->FindGroupItem(feedGroup, FeedGroupRowKind::GroupRow) != nullptr;
}

bool MainFeedWidget::GetFavoriteFeedGroups(QVector<feedgroups_info>& groups) const
{
    const int before = groups.size();
    groupList_->ForEachItem([&groups](FeedGroupListItem& it) {
        if (it.Kind() == FeedGroupRowKind::FavoriteRow)
            groups.append(it.Info());
    });
    return groups.size() > before;
}

void MainFeedWidget::GetCurrentFeedGroup(QVector<feedgroups_info>& groups, qulonglong& team,
                                         qulonglong& feedGroup) const
{
    groupList_->ForEachItem([&groups](FeedGroupListItem& it) {
        if (it.Kind() != FeedGroupRowKind::FavoriteRow && it.Kind() != FeedGroupRowKind::FavoritesHeaderRow)
            groups.append(it.Info());
    });
    if (openPage_.kind == FeedPageKind::TeamPage) {
        team = openPage_.team;
        feedGroup = 0;
    } else if (openPage_.kind == FeedPageKind::GroupPage) {
        team = openPage_.team;
        feedGroup = openPage_.target;
    }
}

void MainFeedWidget::RemoveFeedGroup(qulonglong feedGroup)
{
    if (feedGroup == 0)
        return;
    groupList_->RemoveFeedGroupRows(feedGroup);
    groupList_->InsertNoGroupRows();
    groupList_->RestartScrollTimer();
}

void MainFeedWidget::RemoveTeamFeedGroups(qulonglong team)
{
    if (team == 0)
        return;
    groupList_->RemoveTeamRows(team);
    groupList_->InsertNoGroupRows();
    groupList_->RestartScrollTimer();
}

void MainFeedWidget::OnFeedGroupQuit(qulonglong feedGroup)
{
    if (feedGroup == 0)
        return;
    RemoveFeedGroup(feedGroup);
    RemoveGroupFeeds(feedGroup);
    if (openPage_.kind == FeedPageKind::GroupPage)
        openPage_ = OpenPage();
    if (groupPage_ && groupPage_->FeedGroup() == feedGroup)
        CloseGroupPage();
    ShowNewsFeed();
}

void MainFeedWidget::CloseGroupPage()
{
    if (groupPage_) {
        groupPage_->hide();
        groupPage_->close();
        groupPage_ = nullptr;
    }
}

void MainFeedWidget::RepaintFeedGroupList()
{
    groupList_->viewport()->update();
}

void MainFeedWidget::OnFeedGroupListScrollStop(const QModelIndex& first, const QModelIndex& last)
{
    if (!first.isValid())
        return;
    groupCovers_->Fetch(*groupList_->model(), first.row(), last.isValid() ? last.row() : groupList_->count() - 1);
}

// A group page's header shows the same cover as the group's row.
void MainFeedWidget::RepaintCovers()
{
    groupList_->viewport()->update();
    feedList_->viewport()->update();
    if (groupPage_)
        groupPage_->GetList()->viewport()->update();
}
