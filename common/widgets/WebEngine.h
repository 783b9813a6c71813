#pragma once

#include <QObject>
#include <QStringList>

class QNetworkAccessManager;
class QUrl;
class QWidget;
class WebEngineClient;
class WebEngineView;

// What pasted HTML keeps: the attributes and style properties of the cleaned kinds of element, and
// the links that may stay (others lose their address).
struct HtmlCleanRules
{
    QStringList allowedAttributes;
    QStringList allowedStyleProperties;
    bool (*isLinkAllowed)(const QUrl& url) = nullptr;
};

// What the web engine module offers (WebEngineModule loads it on first use).
class WebEngine
{
public:
    virtual ~WebEngine() = default;

    // A view inside parent that reports to client; client must outlive it.
    virtual WebEngineView* CreateView(WebEngineClient* client, QWidget* parent) = 0;

    // Loads html into an isolated off-screen page whose every request goes to network, cleans it
    // by rules and returns the page's HTML; html that gives no document comes back unchanged.
    virtual QString NormalizeHtml(const QString& html, const HtmlCleanRules& rules, QNetworkAccessManager* network) = 0;
};
#define WebEngine_iid "org.norvane.WebEngine/1"
Q_DECLARE_INTERFACE(WebEngine, WebEngine_iid)
