#pragma once

#include "WebEngineClient.h"

#include <QUrl>
#include <QWidget>

class QLabel;
class QTimer;
class WebEngineView;

// An embedded web view that shows "loading..." on white for the first moments of a page load
// (LoadingCoverMs) and closes its window on Escape. The page itself is the web engine module's
// view; without the module the view says why in its place.
class WebView : public QWidget, public WebEngineClient
{
    Q_OBJECT
public:
    static constexpr int LoadingCoverMs = 750;

    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    bool IsLoading() const { return loading_; }
    bool HasEngine() const { return engine_ != nullptr; }

    void load(const QUrl& url);
    void setHtml(const QString& html, const QUrl& baseUrl = QUrl());
    QUrl url() const;
    void SetScrollBarPolicy(Qt::Orientation orientation, Qt::ScrollBarPolicy policy);
    void SetDelegateAllLinks();
    void SetPreferredContentsSize(const QSize& size);

signals:
    void sig_UrlChanged(const QUrl& url);
    void sig_LoadFinished(bool ok);

public slots:
    void OnLoadSatrted() override;
    void OnLoadFinished(bool ok) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnUrlChanged(const QUrl& url) override;
    void OnNewWindowLink(const QUrl& url) override;
    QString FailurePage(const QUrl& url) const override;
    void HideCover();

    WebEngineView* engine_ = nullptr;
    QLabel* cover_;
    QTimer* coverTimer_;
    bool loading_ = false;
    // Where the view was sent, for url() when there is no engine.
    QUrl requested_;
};
