#include "WebPage.h"

#include "common/widgets/WebEngineClient.h"

#include <QNetworkRequest>

WebPage::WebPage(WebEngineClient* client, QObject* parent)
    : QWebPage(parent)
    , client_(client)
{}

QWebPage* WebPage::createWindow(WebWindowType type)
{
    Q_UNUSED(type);
    // The navigation that wanted the new window arrives here next and goes to the browser.
    newWindow_ = true;
    return this;
}

bool WebPage::acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type)
{
    Q_UNUSED(frame);
    Q_UNUSED(type);
    if (!newWindow_)
        return true;
    newWindow_ = false;
    if (request.url().toString() != QLatin1String("about:blank"))
        client_->OnNewWindowLink(request.url());
    return false;
}
