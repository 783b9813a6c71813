#include "FeedNavigator.h"

#include "MainFeedWidget.h"

FeedNavigator::FeedNavigator(MainFeedWidget* area)
    : area_(area)
    , previous_(ofSession_)
{
    ofSession_ = this;
}

FeedNavigator::~FeedNavigator()
{
    if (ofSession_ == this)
        ofSession_ = previous_;
}

QWidget* FeedNavigator::GetFeedArea() const
{
    return area_;
}

void FeedNavigator::ShowFeedDetail(qulonglong post, bool scrollBottom)
{
    if (area_)
        area_->ShowFeedDetail(post, scrollBottom);
}

void FeedNavigator::ShowGroupFeedPage(qulonglong team, qulonglong feedGroup)
{
    if (area_)
        area_->ShowGroupFeedPage(team, feedGroup);
}

void FeedNavigator::ShowProfileDlg(qulonglong team, qulonglong user, QWidget* parent)
{
    if (area_)
        area_->ShowProfileDlg(team, user, parent);
}

void FeedNavigator::GetCurrentFeedGroup(QVector<feedgroups_info>& groups, qulonglong& team, qulonglong& feedGroup) const
{
    if (area_)
        area_->GetCurrentFeedGroup(groups, team, feedGroup);
}

bool FeedNavigator::GetFeedGroupInfo(qulonglong feedGroup, feedgroups_info& info) const
{
    return area_ && area_->GetFeedGroupInfo(feedGroup, info);
}

void FeedNavigator::UpdateFeedGroupInfo(const feedgroups_info& info)
{
    if (area_)
        area_->UpdateFeedGroupInfo(info);
}

void FeedNavigator::ReloadFeedGroupList()
{
    if (area_)
        area_->OnReloadFeedGroupList(0, 0);
}

void FeedNavigator::ReloadFavoriteList()
{
    if (area_)
        area_->OnReloadFavoriteList();
}

void FeedNavigator::RenameFeedGroupInViews(qulonglong feedGroup, const QString& name)
{
    if (!area_)
        return;
    area_->UpdateFeedGroupNameInFeeds(feedGroup, name);
    area_->UpdateFeedGroupName(feedGroup, name);
    area_->UpdateFeedGroupNameInPersonal(feedGroup, name);
    area_->UpdateFeedGroupNameInTeam(feedGroup, name);
}

void FeedNavigator::QuitFeedGroup(qulonglong feedGroup)
{
    if (area_)
        area_->OnFeedGroupQuit(feedGroup);
}

void FeedNavigator::RepaintGroupFeedPage()
{
    if (area_)
        area_->RefreshGroupFeedPage();
}

void FeedNavigator::RefreshFeedGroup(qulonglong feedGroup)
{
    if (area_)
        area_->RefreshFeedGroup(feedGroup);
}

void FeedNavigator::CreateFeedGroup(qulonglong team)
{
    if (area_)
        area_->CreateFeedGroup(team);
}
