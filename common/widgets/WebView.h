#pragma once

#include <QElapsedTimer>
#include <QWebView>

// An embedded web view that shows "loading..." on white for the first moments of a page load
// (LoadingCoverMs) and closes its window on Escape.
class WebView : public QWebView
{
    Q_OBJECT
public:
    static constexpr int LoadingCoverMs = 750;

    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    bool IsLoading() const { return loading_; }

public slots:
    void OnLoadSatrted();
    void OnLoadFinished(bool ok);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool loading_ = false;
    QElapsedTimer loadTimer_;
};
