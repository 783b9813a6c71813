#include "HeadWidget.h"

#include "common/Log.h"
#include "directory/MyProfileWidget.h"
#include "feed/MainFeedWidget.h"

// The head bar's side of team loading: what changes in its menus, badge and feed area when the
// member's teams change.

void HeadWidget::ReloadFeedGroupList()
{
    WriteLog(2, QStringLiteral("HeadWidget::ReloadFeedGroupList"), "start");
}

void HeadWidget::ReloadNewsFeed()
{
    WriteLog(2, QStringLiteral("HeadWidget::ReloadNewsFeed"), "start");
}

void HeadWidget::SetShowTeamPageOnEmptyNews(bool on)
{
    showTeamPageOnEmptyNews_ = on;
}

void HeadWidget::RemoveTeamProfile(quint64 team)
{
    profileWidget_->RemoveTeamProfile(team);
}

void HeadWidget::RemoveTeamFeedGroups(quint64 team)
{
    WriteLog(2, QStringLiteral("HeadWidget::RemoveTeamFeedGroups"), "[team:%llu]", qulonglong(team));
}

void HeadWidget::RemoveTeamFeeds(quint64 team)
{
    WriteLog(2, QStringLiteral("HeadWidget::RemoveTeamFeeds"), "[team:%llu]", qulonglong(team));
    if (feedWidget_)
        feedWidget_->OnRepaintFeedList();
}
