#pragma once

#include <Qt>

class QSize;
class QString;
class QUrl;
class QWidget;

// A web view made by the engine module. It is a widget of its own, deleted with its parent.
class WebEngineView
{
public:
    virtual QWidget* Widget() = 0;
    virtual void Load(const QUrl& url) = 0;
    virtual void SetHtml(const QString& html, const QUrl& baseUrl) = 0;
    virtual QUrl Url() const = 0;
    virtual void SetScrollBarPolicy(Qt::Orientation orientation, Qt::ScrollBarPolicy policy) = 0;
    // Link clicks are left to the page's owner instead of being followed.
    virtual void SetDelegateAllLinks() = 0;
    virtual void SetPreferredContentsSize(const QSize& size) = 0;

protected:
    ~WebEngineView() = default;
};
