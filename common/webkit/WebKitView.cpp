/*
 * Carries the view interface's calls over to QWebView and its page, and reports load start, load
 * end and address changes back to the client. The handlers hold the client as a plain pointer, so
 * it must outlive them; the destructor cuts them off first.
 */
#include "WebKitView.h"

#include "WebPage.h"
#include "common/widgets/WebEngineClient.h"

#include <QWebFrame>

WebKitView::WebKitView(WebEngineClient* client, QWidget* parent)
    : QWebView(parent)
{
    // Comes first so that every later page() call reaches this page, which the view owns as its
    // parent.
    setPage(new WebPage(client, this));
    // Naming this object as the receiver is what lets the destructor's disconnect find these
    // lambdas.
    connect(this, &QWebView::loadStarted, this, [client] { client->OnLoadSatrted(); });
    connect(this, &QWebView::loadFinished, this, [client](bool ok) { client->OnLoadFinished(ok); });
    connect(this, &QWebView::urlChanged, this, [client](const QUrl& url) { client->OnUrlChanged(url); });
}

WebKitView::~WebKitView()
{
    // The page's load ends while the base class tears it down; by then nothing may hear of it.
    disconnect(this, nullptr, this, nullptr);
}

void WebKitView::Load(const QUrl& url)
{
    load(url);
}

void WebKitView::SetHtml(const QString& html, const QUrl& baseUrl)
{
    setHtml(html, baseUrl);
}

QUrl WebKitView::Url() const
{
    return url();
}

void WebKitView::SetScrollBarPolicy(Qt::Orientation orientation, Qt::ScrollBarPolicy policy)
{
    page()->mainFrame()->setScrollBarPolicy(orientation, policy);
}

void WebKitView::SetDelegateAllLinks()
{
    page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
}

void WebKitView::SetPreferredContentsSize(const QSize& size)
{
    // An invalid size returns the page to being laid out by its viewport.
    page()->setPreferredContentsSize(size);
}
