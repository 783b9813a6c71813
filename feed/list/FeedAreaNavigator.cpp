/*
 * Passes navigation, group and reload requests on to one MainFeedWidget, so that code holding the
 * FeedNavigator interface can reach the feed area without knowing its class. No state is kept here
 * beyond the area's pointer, so results and side effects are the area's own. Two calls do more
 * than hand their arguments through: the group list reload supplies fixed ones, and a group rename
 * is spread over four area calls.
 */
#include "FeedAreaNavigator.h"

#include "MainFeedWidget.h"

// The area must be non-null and outlive this object, since the methods use it without a check. It
// is not handed to the base as a Qt parent.
FeedAreaNavigator::FeedAreaNavigator(MainFeedWidget* area)
    : area_(area)
{}

void FeedAreaNavigator::ShowFeedDetail(qulonglong post, bool scrollBottom)
{
    area_->ShowFeedDetail(post, scrollBottom);
}

void FeedAreaNavigator::ShowGroupFeedPage(qulonglong team, qulonglong feedGroup)
{
    area_->ShowGroupFeedPage(team, feedGroup);
}

void FeedAreaNavigator::ShowProfileDlg(qulonglong team, qulonglong user, QWidget* parent)
{
    area_->ShowProfileDlg(team, user, parent);
}

void FeedAreaNavigator::SetCurrentPage(FeedPageKind kind, qulonglong team, qulonglong target)
{
    area_->SetCurrentPage(kind, team, target);
}

qulonglong FeedAreaNavigator::PopDetailHistory(qulonglong post)
{
    return area_->PopDetailHistory(post);
}

void FeedAreaNavigator::CloseFeedDetail()
{
    area_->CloseFeedDetail();
}

void FeedAreaNavigator::ReloadFeed(qulonglong post, bool reloadDetail)
{
    area_->ReloadFeed(post, reloadDetail);
}

void FeedAreaNavigator::GetCurrentFeedGroup(QVector<feedgroups_info>& groups, qulonglong& team,
                                            qulonglong& feedGroup) const
{
    area_->GetCurrentFeedGroup(groups, team, feedGroup);
}

bool FeedAreaNavigator::GetFeedGroupInfo(qulonglong feedGroup, feedgroups_info& info) const
{
    return area_->GetFeedGroupInfo(feedGroup, info);
}

const feedgroups_info* FeedAreaNavigator::FindFeedGroup(qulonglong feedGroup) const
{
    return area_->FindFeedGroup(feedGroup);
}

void FeedAreaNavigator::UpdateFeedGroupInfo(const feedgroups_info& info)
{
    area_->UpdateFeedGroupInfo(info);
}

void FeedAreaNavigator::OnGroupChanged(const feedgroups_info& info)
{
    area_->OnGroupChanged(info);
}

// The interface has no arguments to offer here, so the area's method gets 0 for both of its
// parameters.
void FeedAreaNavigator::ReloadFeedGroupList()
{
    area_->OnReloadFeedGroupList(0, 0);
}

void FeedAreaNavigator::ReloadFavoriteList()
{
    area_->OnReloadFavoriteList();
}

// The area updates the name through four separate methods, which run one after the other
// unconditionally; dropping one would leave its part with the old name.
void FeedAreaNavigator::RenameFeedGroupInViews(qulonglong feedGroup, const QString& name)
{
    area_->UpdateFeedGroupNameInFeeds(feedGroup, name);
    area_->UpdateFeedGroupName(feedGroup, name);
    area_->UpdateFeedGroupNameInPersonal(feedGroup, name);
    area_->UpdateFeedGroupNameInTeam(feedGroup, name);
}

void FeedAreaNavigator::QuitFeedGroup(qulonglong feedGroup)
{
    area_->OnFeedGroupQuit(feedGroup);
}

void FeedAreaNavigator::RepaintGroupFeedPage()
{
    area_->RefreshGroupFeedPage();
}

void FeedAreaNavigator::RefreshFeedGroup(qulonglong feedGroup)
{
    area_->RefreshFeedGroup(feedGroup);
}

void FeedAreaNavigator::CreateFeedGroup(qulonglong team)
{
    area_->CreateFeedGroup(team);
}

void FeedAreaNavigator::LoadRecentFeeds()
{
    area_->LoadRecentFeeds();
}
