#pragma once

#include "common/widgets/WebEngineView.h"

#include <QWebView>

class WebEngineClient;

// The engine's side of a WebView: a QWebView with the program's page, reporting to its client.
class WebKitView : public QWebView, public WebEngineView
{
    Q_OBJECT
public:
    WebKitView(WebEngineClient* client, QWidget* parent);
    ~WebKitView() override;

    QWidget* Widget() override { return this; }
    void Load(const QUrl& url) override;
    void SetHtml(const QString& html, const QUrl& baseUrl) override;
    QUrl Url() const override;
    void SetScrollBarPolicy(Qt::Orientation orientation, Qt::ScrollBarPolicy policy) override;
    void SetDelegateAllLinks() override;
    void SetPreferredContentsSize(const QSize& size) override;
};
