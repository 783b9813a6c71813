#pragma once

#include <future>

// Starts reading the system's font catalogue on a worker thread, so that the first window's text
// finds it read instead of waiting for it. Call once the application object exists, and keep the
// result until before the application object goes: it waits for the load, which uses the
// application's platform layer. A window that needs fonts sooner waits for the load under Qt's
// font-database lock, as it would have loaded them itself.
[[nodiscard]] std::future<void> StartFontDatabaseLoad();
