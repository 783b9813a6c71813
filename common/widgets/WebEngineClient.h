#pragma once

class QString;
class QUrl;

// What a web view of the engine module reports to the program's side of it (WebView).
class WebEngineClient
{
public:
    virtual void OnLoadSatrted() = 0;
    virtual void OnLoadFinished(bool ok) = 0;
    virtual void OnUrlChanged(const QUrl& url) = 0;
    // A link asked for a new window; the page stays where it is.
    virtual void OnNewWindowLink(const QUrl& url) = 0;
    // The page shown in place of one that could not be loaded from url (HTML).
    virtual QString FailurePage(const QUrl& url) const = 0;

protected:
    ~WebEngineClient() = default;
};
