#pragma once

#include "ShellAreaWindows.h"
#include "ShellFeedArea.h"
#include "ShellHeadBar.h"
#include "ShellMainWindow.h"
#include "ShellSessionState.h"

// What the windows of the areas ask of the main window and its head bar, by role. The shell
// implements it and registers it at start-up; the areas and the common widgets see only these
// interfaces, never the shell's windows, and reach their own area's windows directly. Without a
// registered shell (a test of one area) GetInstance is null. What the shell announces comes as
// signals of the session store.
class ShellServices : public ShellSessionState,
                      public ShellMainWindow,
                      public ShellHeadBar,
                      public ShellFeedArea,
                      public ShellAreaWindows
{
public:
    static ShellServices* GetInstance() { return instance_; }
    // The shell registers itself once its windows exist, and unregisters with nullptr.
    static void SetInstance(ShellServices* shell) { instance_ = shell; }

protected:
    ShellServices() = default;
    ~ShellServices() = default;

private:
    static inline ShellServices* instance_ = nullptr;
};
