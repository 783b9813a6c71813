#include "WebKitEngine.h"

#include "WebElementCleanup.h"
#include "WebKitView.h"

WebEngineView* WebKitEngine::CreateView(WebEngineClient* client, QWidget* parent)
{
    return new WebKitView(client, parent);
}

QString WebKitEngine::NormalizeHtml(const QString& html, const HtmlCleanRules& rules, QNetworkAccessManager* network)
{
    return NormalizeHtmlInPage(html, rules, network);
}
