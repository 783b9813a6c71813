#pragma once

// Tells the desktop that the program's icons changed, so that it reads them again.
namespace IconCache {

// Runs the desktop's icon-cache refresh (xdg-icon-resource forceupdate) when it is installed; false
// when there is none or it failed.
bool NotifyChanged();

} // namespace IconCache
