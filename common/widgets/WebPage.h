#pragma once

#include <QWebPage>

// The page of every embedded web view. A link that asks for a new window opens in the member's
// default browser (http and https only) and the page stays where it is.
class WebPage : public QWebPage
{
    Q_OBJECT
public:
    explicit WebPage(QObject* parent = nullptr);

protected:
    QWebPage* createWindow(WebWindowType type) override;
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type) override;

private:
    bool newWindow_ = false;
};
