#include "HeadWidget.h"

#include "feed/list/MainFeedWidget.h"

// The head bar as the switchboard of the feed area: each request goes on to the feed area of the
// signed-in session and does nothing between sessions.

void HeadWidget::DetailGoBack()
{
    if (feedWidget_)
        feedWidget_->DetailGoBack();
}

bool HeadWidget::CloseDetailFindBar()
{
    return feedWidget_ && feedWidget_->CloseDetailFindBar();
}

bool HeadWidget::HideDetailReplyPopups()
{
    return feedWidget_ && feedWidget_->HideDetailReplyPopups();
}

void HeadWidget::UpdateFeedGroupNameInDetail(qulonglong feedGroup, const QString& name)
{
    if (feedWidget_)
        feedWidget_->UpdateFeedGroupName(feedGroup, name);
}

void HeadWidget::UpdateFeedGroupNameInFeeds(qulonglong feedGroup, const QString& name)
{
    if (feedWidget_)
        feedWidget_->UpdateFeedGroupNameInFeeds(feedGroup, name);
}

void HeadWidget::UpdateFeedGroupNameInPersonal(qulonglong feedGroup, const QString& name)
{
    if (feedWidget_)
        feedWidget_->UpdateFeedGroupNameInPersonal(feedGroup, name);
}

void HeadWidget::UpdateFeedGroupNameInTeam(qulonglong feedGroup, const QString& name)
{
    if (feedWidget_)
        feedWidget_->UpdateFeedGroupNameInTeam(feedGroup, name);
}

void HeadWidget::UpdateFeedGroupInfo(const feedgroups_info& info)
{
    if (feedWidget_)
        feedWidget_->UpdateFeedGroupInfo(info);
}

void HeadWidget::OnGroupChanged(const feedgroups_info& info)
{
    if (feedWidget_)
        feedWidget_->OnGroupChanged(info);
}

bool HeadWidget::GetFeedGroupInfo(qulonglong feedGroup, feedgroups_info& info) const
{
    return feedWidget_ && feedWidget_->GetFeedGroupInfo(feedGroup, info);
}

void HeadWidget::GetCurrentFeedGroup(QVector<feedgroups_info>& groups, qulonglong& team, qulonglong& feedGroup) const
{
    if (feedWidget_)
        feedWidget_->GetCurrentFeedGroup(groups, team, feedGroup);
}

feedgroups_info* HeadWidget::FindFeedGroup(qulonglong feedGroup)
{
    return feedWidget_ ? feedWidget_->FindFeedGroup(feedGroup) : nullptr;
}

void HeadWidget::SetFeedGroupListSide(bool left)
{
    if (feedWidget_)
        feedWidget_->SetFeedGroupListSide(left ? 0 : 1);
}

void HeadWidget::OnFeedGroupQuit(qulonglong feedGroup)
{
    if (feedWidget_)
        feedWidget_->OnFeedGroupQuit(feedGroup);
}

void HeadWidget::ReloadFeedGroupList()
{
    if (feedWidget_)
        feedWidget_->OnReloadFeedGroupList(0, 0);
}

void HeadWidget::OnReloadFavoriteList()
{
    if (feedWidget_)
        feedWidget_->OnReloadFavoriteList();
}

void HeadWidget::ToggleFeedGroupFavorite(qulonglong feedGroup)
{
    if (feedWidget_)
        feedWidget_->ToggleFeedGroupFavorite(feedGroup);
}

void HeadWidget::RefreshFeedGroup(qulonglong feedGroup)
{
    if (feedWidget_)
        feedWidget_->RefreshFeedGroup(feedGroup);
}

void HeadWidget::RemoveFeedGroup(qulonglong feedGroup)
{
    if (feedWidget_)
        feedWidget_->RemoveFeedGroup(feedGroup);
}

void HeadWidget::RemoveTeamFeedGroups(qulonglong team)
{
    if (feedWidget_)
        feedWidget_->RemoveTeamFeedGroups(team);
}

void HeadWidget::RemoveTeamFeeds(qulonglong team)
{
    if (feedWidget_)
        feedWidget_->RemoveTeamFeeds(team);
}

void HeadWidget::ReloadNewsFeed()
{
    if (feedWidget_)
        feedWidget_->ReloadNewsFeed();
}

void HeadWidget::RestartFeedScrollTimers()
{
    if (feedWidget_)
        feedWidget_->RestartScrollTimers();
}

void HeadWidget::SetShowTeamPageOnEmptyNews(bool on)
{
    if (feedWidget_)
        feedWidget_->SetShowTeamPageOnEmptyNews(on);
}

void HeadWidget::ReloadFeed(qulonglong post, bool refreshDetail)
{
    if (feedWidget_)
        feedWidget_->ReloadFeed(post, refreshDetail);
}

void HeadWidget::RepaintGroupFeedPage()
{
    if (feedWidget_)
        feedWidget_->RefreshGroupFeedPage();
}

void HeadWidget::SetCurrentFeedPage(qulonglong feedGroup)
{
    if (feedWidget_)
        feedWidget_->SetCurrentPage(FeedPageKind::DetailPage, 0, feedGroup);
}

void HeadWidget::RefocusFeedPage()
{
    if (feedWidget_)
        feedWidget_->SetCurrentPage(FeedPageKind::PreviousPage, 0, 0);
}

void HeadWidget::ShowNewsFeed()
{
    if (feedWidget_)
        feedWidget_->ShowNewsFeed();
}

void HeadWidget::ShowFeedDetail(qulonglong post, bool scrollBottom)
{
    if (feedWidget_)
        feedWidget_->ShowFeedDetail(post, scrollBottom);
}

void HeadWidget::ShowGroupFeedPage(qulonglong team, qulonglong feedGroup)
{
    if (feedWidget_)
        feedWidget_->ShowGroupFeedPage(team, feedGroup);
}

void HeadWidget::ShowTeamFeedPage(qulonglong team)
{
    if (feedWidget_)
        feedWidget_->ShowTeamFeedPage(team);
}

void HeadWidget::ShowPersonalFeedPage(qulonglong team, qulonglong user)
{
    if (feedWidget_)
        feedWidget_->ShowPersonalFeedPage(team, user);
}
