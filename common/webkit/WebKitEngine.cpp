/*
 * Builds the QtWebKit views and HTML cleaners: a view belongs to its Qt parent, a cleaner to the
 * caller.
 */
#include "WebKitEngine.h"

#include "IsolatedPageCleaner.h"
#include "WebKitView.h"

WebEngineView* WebKitEngine::CreateView(WebEngineClient* client, QWidget* parent)
{
    return new WebKitView(client, parent);
}

std::unique_ptr<WebHtmlCleaner> WebKitEngine::CreateHtmlCleaner(QNetworkAccessManager* network)
{
    return std::make_unique<IsolatedPageCleaner>(network);
}
