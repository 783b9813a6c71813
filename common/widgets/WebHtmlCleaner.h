#pragma once

#include "HtmlCleanRules.h"

#include <QString>

// Cleans HTML in an isolated off-screen page of the web engine that it keeps from one call to the
// next: building the page costs more than cleaning a paste. Made by WebEngine::CreateHtmlCleaner.
class WebHtmlCleaner
{
public:
    virtual ~WebHtmlCleaner() = default;

    // Loads html into the page, cleans it by rules and returns the page's HTML; html that gives no
    // document comes back unchanged. Nothing of one call's page stays loading into the next.
    virtual QString Clean(const QString& html, const HtmlCleanRules& rules) = 0;
};
