#pragma once

#include "common/widgets/WebEngine.h"

// The web engine module's root object: QtWebKit loads with this library only.
class WebKitEngine : public QObject, public WebEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebEngine_iid)
    Q_INTERFACES(WebEngine)
public:
    WebEngineView* CreateView(WebEngineClient* client, QWidget* parent) override;
    std::unique_ptr<WebHtmlCleaner> CreateHtmlCleaner(QNetworkAccessManager* network) override;
};
