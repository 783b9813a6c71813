#pragma once

#include "ReplaceableSource.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QUrl;

// Hands a web or mail link, a local file or a folder to the desktop's opener program ("xdg-open",
// or the command in NORVANE_DESKTOP_OPENER), which picks the member's browser or application.
// The opener runs in a session of its own and outlives the program; for a while its exit status is
// watched, because an opener that finds no program for the address only says so by failing after
// it started. Tests replace the opener so that nothing is launched.
class DesktopOpener : public ReplaceableSource<DesktopOpener>
{
public:
    using Failed = std::function<void()>;

    // The opener that exits within this time tells whether it found a program; one still running
    // then has started one (some openers run the program in their place) and is left alone.
    static constexpr int DefaultWatchMs = 15000;

    virtual ~DesktopOpener() = default;

    // Starts the opener for url. False when it cannot be started at all. Otherwise failed runs
    // later, on this thread, when the opener fails within the watch time; never once context is gone.
    virtual bool Open(const QUrl& url, QObject* context, Failed failed) = 0;

    static DesktopOpener& Current();

    // The opener's command and arguments; the address is the last argument.
    static QStringList Command();
    static void SetWatchTime(int ms);
};
