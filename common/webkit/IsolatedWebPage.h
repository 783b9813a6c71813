#pragma once

#include <QWebPage>

class QNetworkAccessManager;

// An off-screen web page for reading untrusted HTML: no script, no plugins, no storage, no
// navigation away from the given content, and every load goes to the given network manager (one
// that refuses them all; the page does not own it).
class IsolatedWebPage : public QWebPage
{
    Q_OBJECT
public:
    explicit IsolatedWebPage(QNetworkAccessManager* network, QObject* parent = nullptr);

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type) override;
    QWebPage* createWindow(WebWindowType type) override;
    QObject* createPlugin(const QString& classid, const QUrl& url, const QStringList& paramNames,
                          const QStringList& paramValues) override;
};
