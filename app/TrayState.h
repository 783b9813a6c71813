#pragma once

// The pictures of the tray icon, one per state of the session.
enum TrayIconState
{
    tis_signed_out = 0,
    tis_active = 1,
    tis_away = 2,
    tis_active_news = 3,
    tis_away_news = 4,
    tis_locked = 5,
    tis_count
};

// newPostNotices counts the general post notices only; watched posts add no badge.
TrayIconState TrayIconStateFor(bool signedIn, bool locked, bool reportedActive, int newPostNotices);

// Which tray menu entries can be chosen; "Version" and "Quit" always can.
struct TrayMenuEnabled
{
    bool mainWindow = false;
    bool colleagues = false;
    bool conversations = false;
    bool lock = false;
    bool logOut = false;

    bool operator==(const TrayMenuEnabled& other) const;
};

TrayMenuEnabled TrayMenuEnabledFor(bool signedIn, bool locked, int teamCount);
