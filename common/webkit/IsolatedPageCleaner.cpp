#include "IsolatedPageCleaner.h"

#include "WebElementCleanup.h"

IsolatedPageCleaner::IsolatedPageCleaner(QNetworkAccessManager* network)
    : page_(network)
{}

QString IsolatedPageCleaner::Clean(const QString& html, const HtmlCleanRules& rules)
{
    const QString clean = NormalizeHtmlInPage(page_, html, rules);
    // What the pasted document still asks for (style sheets the network refuses) ends here, not
    // in the next paste.
    page_.triggerAction(QWebPage::Stop);
    return clean;
}
