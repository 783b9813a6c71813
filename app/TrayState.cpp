#include "TrayState.h"

TrayIconState TrayIconStateFor(bool signedIn, bool locked, bool reportedActive, int newPostNotices)
{
    if (!signedIn)
        return tis_signed_out;
    if (locked)
        return tis_locked;
    const bool news = newPostNotices > 0;
    if (reportedActive)
        return news ? tis_active_news : tis_active;
    return news ? tis_away_news : tis_away;
}

bool TrayMenuEnabled::operator==(const TrayMenuEnabled& other) const
{
    return mainWindow == other.mainWindow && colleagues == other.colleagues && conversations == other.conversations &&
           lock == other.lock && logOut == other.logOut;
}

TrayMenuEnabled TrayMenuEnabledFor(bool signedIn, bool locked, int teamCount)
{
    TrayMenuEnabled enabled;
    enabled.logOut = signedIn;
    enabled.lock = signedIn && !locked;
    const bool views = enabled.lock && teamCount > 0;
    enabled.mainWindow = views;
    enabled.colleagues = views;
    enabled.conversations = views;
    return enabled;
}
