#pragma once

#include "ReplaceableSource.h"

// Whether the desktop offers a notification area for the program's tray icon.
class SystemTray : public ReplaceableSource<SystemTray>
{
public:
    virtual ~SystemTray() = default;
    virtual bool IsAvailable() = 0;

    static SystemTray& Current();
};
