#include "FeedNavigator.h"

FeedNavigator::FeedNavigator()
{
    live_.append(this);
}

FeedNavigator::~FeedNavigator()
{
    live_.removeOne(this);
}

void FeedNavigator::ShowFeedDetail(qulonglong, bool) {}

void FeedNavigator::ShowGroupFeedPage(qulonglong, qulonglong) {}

void FeedNavigator::ShowProfileDlg(qulonglong, qulonglong, QWidget*) {}

void FeedNavigator::SetCurrentPage(FeedPageKind, qulonglong, qulonglong) {}

qulonglong FeedNavigator::PopDetailHistory(qulonglong)
{
    return 0;
}

void FeedNavigator::CloseFeedDetail() {}

void FeedNavigator::ReloadFeed(qulonglong, bool) {}

void FeedNavigator::GetCurrentFeedGroup(QVector<feedgroups_info>&, qulonglong&, qulonglong&) const {}

bool FeedNavigator::GetFeedGroupInfo(qulonglong, feedgroups_info&) const
{
    return false;
}

const feedgroups_info* FeedNavigator::FindFeedGroup(qulonglong) const
{
    return nullptr;
}

void FeedNavigator::UpdateFeedGroupInfo(const feedgroups_info&) {}

void FeedNavigator::OnGroupChanged(const feedgroups_info&) {}

void FeedNavigator::ReloadFeedGroupList() {}

void FeedNavigator::ReloadFavoriteList() {}

void FeedNavigator::RenameFeedGroupInViews(qulonglong, const QString&) {}

void FeedNavigator::QuitFeedGroup(qulonglong) {}

void FeedNavigator::RepaintGroupFeedPage() {}

void FeedNavigator::RefreshFeedGroup(qulonglong) {}

void FeedNavigator::CreateFeedGroup(qulonglong) {}

void FeedNavigator::LoadRecentFeeds() {}
