#pragma once

#include <QWebPage>

class WebEngineClient;

// The page of every embedded web view. A link that asks for a new window goes to the view's
// client (which hands http and https to the member's default browser) and the page stays where it is.
class WebPage : public QWebPage
{
    Q_OBJECT
public:
    WebPage(WebEngineClient* client, QObject* parent = nullptr);

    // A page that cannot be loaded is replaced by the client's words instead of the engine's error number.
    bool supportsExtension(Extension extension) const override;
    bool extension(Extension extension, const ExtensionOption* option, ExtensionReturn* output) override;

protected:
    QWebPage* createWindow(WebWindowType type) override;
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type) override;

private:
    WebEngineClient* client_;
    bool newWindow_ = false;
};
