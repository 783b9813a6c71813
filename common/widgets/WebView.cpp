#include "WebView.h"

#include "WebPage.h"

#include <QAction>
#include <QPaintEvent>
#include <QPainter>

WebView::WebView(QWidget* parent)
    : QWebView(parent)
{
    setPage(new WebPage(this));
    connect(this, &QWebView::loadStarted, this, &WebView::OnLoadSatrted);
    connect(this, &QWebView::loadFinished, this, &WebView::OnLoadFinished);
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);
}

WebView::~WebView()
{
    // The page's load ends while the base class tears it down; by then this part is gone.
    disconnect(this, nullptr, this, nullptr);
}

void WebView::OnLoadSatrted()
{
    loading_ = true;
    loadTimer_.start();
}

void WebView::OnLoadFinished(bool ok)
{
    Q_UNUSED(ok);
    loading_ = false;
    update();
}

void WebView::paintEvent(QPaintEvent* event)
{
    if (!loading_ || loadTimer_.elapsed() >= LoadingCoverMs) {
        QWebView::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (const QRect& rect : event->region())
        painter.drawRect(rect);
    QFont font = painter.font();
    font.setPointSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("loading..."));
}
