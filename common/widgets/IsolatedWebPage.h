#pragma once

#include <QWebPage>

class RefusingNetworkManager;

// An off-screen web page for reading untrusted HTML: no script, no plugins, no storage,
// no images or other loads from anywhere, and no navigation away from the given content.
class IsolatedWebPage : public QWebPage
{
    Q_OBJECT
public:
    explicit IsolatedWebPage(QObject* parent = nullptr);

    RefusingNetworkManager* refusingManager() const { return manager_; }

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type) override;
    QWebPage* createWindow(WebWindowType type) override;
    QObject* createPlugin(const QString& classid, const QUrl& url, const QStringList& paramNames,
                          const QStringList& paramValues) override;

private:
    RefusingNetworkManager* manager_;
};
