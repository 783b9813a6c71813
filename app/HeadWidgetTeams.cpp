#include "HeadWidget.h"

#include "common/foundation/Log.h"
#include "directory/MyProfileWidget.h"

// The head bar's side of team loading: what changes in its menus, badge and feed area when the
// member's teams change.

void HeadWidget::RemoveTeamProfile(quint64 team)
{
    profileWidget_->RemoveTeamProfile(team);
}
