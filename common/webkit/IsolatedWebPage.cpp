/*
 * Sets up a QWebPage that shows only markup handed straight to it. The constructor sends loads
 * through the caller's network manager and turns engine features off for this page alone. The
 * overrides then refuse what no setting covers: navigation to an address, new windows and plugin
 * objects.
 */
#include "IsolatedWebPage.h"

#include <QNetworkRequest>
#include <QWebSettings>

IsolatedWebPage::IsolatedWebPage(QNetworkAccessManager* network, QObject* parent)
    : QWebPage(parent)
{
    // Set before any content is loaded, since QWebPage does not support changing the manager once
    // it has been used.
    setNetworkAccessManager(network);
    QWebSettings* s = settings();
    const QWebSettings::WebAttribute off[] = {
        QWebSettings::AutoLoadImages,
        QWebSettings::DnsPrefetchEnabled,
        QWebSettings::JavascriptEnabled,
        QWebSettings::JavaEnabled,
        QWebSettings::PluginsEnabled,
        QWebSettings::JavascriptCanOpenWindows,
        QWebSettings::JavascriptCanAccessClipboard,
        QWebSettings::LocalContentCanAccessRemoteUrls,
        QWebSettings::LocalContentCanAccessFileUrls,
        QWebSettings::LocalStorageEnabled,
        QWebSettings::OfflineStorageDatabaseEnabled,
        QWebSettings::OfflineWebApplicationCacheEnabled,
        QWebSettings::WebGLEnabled,
        QWebSettings::AcceleratedCompositingEnabled,
        QWebSettings::HyperlinkAuditingEnabled,
        QWebSettings::NotificationsEnabled,
    };
    for (QWebSettings::WebAttribute attribute : off)
        s->setAttribute(attribute, false);
    // The one attribute switched on: the engine then keeps no record of what the page visits.
    s->setAttribute(QWebSettings::PrivateBrowsingEnabled, true);
    setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    setForwardUnsupportedContent(false);
}

bool IsolatedWebPage::acceptNavigationRequest(QWebFrame*, const QNetworkRequest& request, NavigationType)
{
    // Only the content handed to the page itself, which has no address of its own.
    const QUrl url = request.url();
    // The frame is not looked at, so an iframe in the markup is refused its address just as the
    // main frame is.
    return url.isEmpty() || url == QUrl(QStringLiteral("about:blank"));
}

QWebPage* IsolatedWebPage::createWindow(WebWindowType)
{
    return nullptr;
}

QObject* IsolatedWebPage::createPlugin(const QString&, const QUrl&, const QStringList&, const QStringList&)
{
    return nullptr;
}
