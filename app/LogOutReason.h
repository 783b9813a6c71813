#pragma once

#include <QString>

// Why a session ends; kept by the main window between the two phases of a log-out.
enum LogOutReason
{
    lr_none = 0,
    lr_quit = 1,             // the program quits
    lr_logout = 2,           // the member logs out
    lr_disconnected = 4,     // the service cannot be reached
    lr_password_changed = 5, // the password was changed elsewhere
    lr_token_failed = 6,     // the access token could not be renewed
    lr_dropped = 7,          // the member was dropped from the service
};

// The message shown with the sign-in window after a log-out for this reason; empty for none.
QString LogOutMessage(int reason);
