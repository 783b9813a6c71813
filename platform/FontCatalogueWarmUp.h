#pragma once

#include <thread>

// Reads the system's font configuration and the caches of its font folders on a worker thread, so
// that the first window's text finds them read: about 6-14 ms that would otherwise fall between the
// first window's creation and its show. Only the font library's own set-up runs there; Qt's font
// database is still built on the GUI thread, from the configuration it then finds loaded (or loads
// itself, if it asks first). Make it before the application object; it waits for the worker when
// it goes.
class FontCatalogueWarmUp
{
public:
    FontCatalogueWarmUp();
    ~FontCatalogueWarmUp();
    FontCatalogueWarmUp(const FontCatalogueWarmUp&) = delete;
    FontCatalogueWarmUp& operator=(const FontCatalogueWarmUp&) = delete;

private:
    std::thread worker_;
};
