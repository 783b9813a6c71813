#include "FontDatabaseLoad.h"

#include <QFontDatabase>

std::future<void> StartFontDatabaseLoad()
{
    // The first question to the font database reads the font configuration and the caches of the
    // font folders, about 10 ms before the first window can show text.
    return std::async(std::launch::async, [] { QFontDatabase().families(); });
}
