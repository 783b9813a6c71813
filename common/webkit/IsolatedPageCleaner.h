#pragma once

#include "IsolatedWebPage.h"
#include "common/widgets/WebHtmlCleaner.h"

// The web engine's cleaner of pasted HTML over one isolated page it keeps.
class IsolatedPageCleaner : public WebHtmlCleaner
{
public:
    explicit IsolatedPageCleaner(QNetworkAccessManager* network);

    QString Clean(const QString& html, const HtmlCleanRules& rules) override;

private:
    IsolatedWebPage page_;
};
