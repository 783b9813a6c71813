#pragma once

#include "ReplaceableSource.h"

#include <QString>

// One icon of the desktop's notification area: the executable that shows it and its visibility
// preference (0 default, 1 hidden, 2 always shown).
struct NotifyItem
{
    QString exePath;
    quintptr icon = 0;
    quintptr window = 0;
    int preference = 0;
    quint32 id = 0;
};

// Told of each icon of the notification area, then once with event 1 for the end of the list.
class TrayNotifyCallback
{
public:
    static constexpr quint32 kEndOfList = 1;
    virtual ~TrayNotifyCallback() = default;
    virtual void Notify(quint32 event, NotifyItem& item) = 0;
};

// The desktop's list of notification-area icons and their visibility. Linux desktops keep no
// per-icon visibility: the icons are those of the desktop's StatusNotifier watcher (none without
// one), and setting a preference is logged and changes nothing.
class TrayNotify : public ReplaceableSource<TrayNotify>
{
public:
    virtual ~TrayNotify() = default;

    // Calls back once per icon, then with the end of the list; false with a result code when the
    // list cannot be had.
    virtual bool RegisterCallback(TrayNotifyCallback* callback, quint32& result);
    // Withdraws the callback; false with a result code when that fails.
    virtual bool UnregisterCallback(quint32& result);
    virtual void SetPreference(const NotifyItem& item);

    static TrayNotify& Current();
};
