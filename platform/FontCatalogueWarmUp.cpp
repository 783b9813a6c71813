#include "FontCatalogueWarmUp.h"

#include <fontconfig/fontconfig.h>

FontCatalogueWarmUp::FontCatalogueWarmUp()
    // The library keeps the configuration it loads as its current one; a second loader that comes
    // meanwhile keeps whichever was stored first.
    : worker_([] { FcInit(); })
{}

FontCatalogueWarmUp::~FontCatalogueWarmUp()
{
    worker_.join();
}
