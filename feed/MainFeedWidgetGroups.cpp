/*
 * Hands the held group lists and the open page to callers, appending to their vectors, so that
 * earlier entries stay.
 */
#include "MainFeedWidget.h"

void MainFeedWidget::GetCurrentFeedGroup(QVector<feedgroups_info>& groups, qulonglong& team,
                                         qulonglong& feedGroup) const
{
    groups += feedGroups_;
    team = pageTeam_;
    feedGroup = pageFeedGroup_;
}

bool MainFeedWidget::GetFavoriteFeedGroups(QVector<feedgroups_info>& groups) const
{
    groups += favoriteGroups_;
    return !favoriteGroups_.isEmpty();
}
