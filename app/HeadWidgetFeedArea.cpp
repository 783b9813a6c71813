#include "HeadWidget.h"

#include "feed/MainFeedWidget.h"

void HeadWidget::GetCurrentFeedGroup(QVector<feedgroups_info>& groups, qulonglong& team, qulonglong& feedGroup) const
{
    if (feedWidget_)
        feedWidget_->GetCurrentFeedGroup(groups, team, feedGroup);
}
