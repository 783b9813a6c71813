/*
 * Fits the CustomFeedWidget page to one team; the overrides read team_ at each call, so they
 * follow SetTeam, which itself loads nothing.
 */
#pragma once

#include "CustomFeedWidget.h"

// The posts of one team, under the team's header.
class TeamFeedWidget : public CustomFeedWidget
{
    Q_OBJECT
public:
    TeamFeedWidget(QWidget* parent, qulonglong team);

    void SetTeam(qulonglong team) { team_ = team; }
    qulonglong GetTeam() const { return team_; }

protected:
    void SetFilter(get_feeds_Arg& arg) const override;
    Feed HeaderRow() const override;
    QString Title() const override;
    int GuideMode() const override;
    quint64 GuideTeam() const override { return team_; }

private:
    qulonglong team_;
};
