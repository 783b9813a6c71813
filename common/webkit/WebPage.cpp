/*
 * Swaps the engine's load error page for the client's text and diverts new-window links to the
 * client. The diversion takes two calls: createWindow raises newWindow_ and offers this same page
 * as the window, then acceptNavigationRequest lowers the flag, passes the address on and refuses
 * the navigation, so the current content stays.
 */
#include "WebPage.h"

#include "common/widgets/WebEngineClient.h"

#include <QNetworkRequest>

WebPage::WebPage(WebEngineClient* client, QObject* parent)
    : QWebPage(parent)
    , client_(client)
{}

bool WebPage::supportsExtension(Extension extension) const
{
    return extension == ErrorPageExtension || QWebPage::supportsExtension(extension);
}

bool WebPage::extension(Extension extension, const ExtensionOption* option, ExtensionReturn* output)
{
    // The casts below hold for the error page extension only; other requests, or missing
    // arguments, go to the base class.
    if (extension != ErrorPageExtension || !option || !output)
        return QWebPage::extension(extension, option, output);
    const auto* failure = static_cast<const ErrorPageExtensionOption*>(option);
    auto* page = static_cast<ErrorPageExtensionReturn*>(output);
    page->contentType = QStringLiteral("text/html");
    page->encoding = QStringLiteral("UTF-8");
    // The bytes must be in the encoding declared just above.
    page->content = client_->FailurePage(failure->url).toUtf8();
    return true;
}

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
    // Lowered before anything else so that the next ordinary navigation is accepted; about:blank
    // uses the flag up too, without reaching the client.
    newWindow_ = false;
    if (request.url().toString() != QLatin1String("about:blank"))
        client_->OnNewWindowLink(request.url());
    return false;
}
