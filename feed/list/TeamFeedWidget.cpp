#include "TeamFeedWidget.h"
#include "feed/FeedNavigator.h"

#include "common/session/TeamPool.h"

TeamFeedWidget::TeamFeedWidget(QWidget* parent, qulonglong team)
    : CustomFeedWidget(parent)
    , team_(team)
{}

void TeamFeedWidget::SetFilter(get_feeds_Arg& arg) const
{
    arg.team = team_;
}

Feed TeamFeedWidget::HeaderRow() const
{
    Feed header;
    header.kind = FeedRowKind::TeamHeader;
    header.team = team_;
    return header;
}

QString TeamFeedWidget::Title() const
{
    return TeamPool::GetInstance()->GetTeamName(team_);
}

// A team with a feed group is shown how to write the first post, one without how to make a group.
int TeamFeedWidget::GuideMode() const
{
    const FeedNavigator* navigator = FeedNavigator::OfSession();
    if (!navigator)
        return 0;
    QVector<feedgroups_info> groups;
    qulonglong team = 0;
    qulonglong group = 0;
    navigator->GetCurrentFeedGroup(groups, team, group);
    for (const feedgroups_info& info : qAsConst(groups)) {
        if (info.team == team_ && info.feedgroup != 0)
            return 1;
    }
    return 0;
}
