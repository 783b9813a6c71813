#pragma once

#include "WebHtmlCleaner.h"

#include <QObject>

#include <memory>

class QNetworkAccessManager;
class QWidget;
class WebEngineClient;
class WebEngineView;

// What the web engine module offers (WebEngineModule loads it on first use).
class WebEngine
{
public:
    virtual ~WebEngine() = default;

    // A view inside parent that reports to client; client must outlive it.
    virtual WebEngineView* CreateView(WebEngineClient* client, QWidget* parent) = 0;

    // A cleaner of HTML whose page sends every request to network, which must outlive it.
    virtual std::unique_ptr<WebHtmlCleaner> CreateHtmlCleaner(QNetworkAccessManager* network) = 0;
};
#define WebEngine_iid "org.norvane.WebEngine/2"
Q_DECLARE_INTERFACE(WebEngine, WebEngine_iid)
